/*
 * Supplies the delegate defaults. Heights read back the table's own rowHeight, sectionHeaderHeight
 * and sectionFooterHeight. Section views are none, and selecting a row does nothing, so a subclass
 * overrides only what it needs.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace kit {

double TableViewDelegate::tableView_heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
  (void)indexPath;
  // Every row gets the same height unless this is overridden: 44 on a fresh table.
  return tableView.rowHeight();
}

double TableViewDelegate::tableView_heightForHeaderInSection(TableView& tableView, int section) {
  (void)section;
  return tableView.sectionHeaderHeight();
}

double TableViewDelegate::tableView_heightForFooterInSection(TableView& tableView, int section) {
  (void)section;
  return tableView.sectionFooterHeight();
}

std::shared_ptr<View> TableViewDelegate::tableView_viewForHeaderInSection(TableView& tableView, int section) {
  (void)tableView, (void)section;
  // Without a view, the header's height is still reserved as empty space.
  return nullptr;
}

std::shared_ptr<View> TableViewDelegate::tableView_viewForFooterInSection(TableView& tableView, int section) {
  (void)tableView, (void)section;
  return nullptr;
}

void TableViewDelegate::tableView_didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
  (void)tableView, (void)indexPath;
}

}  // namespace kit
