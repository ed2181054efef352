#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace kit {

class TableView;
class View;

// Heights, section views and selection of a table; also its scroll delegate. Held weakly. The heights default
// to the table's own (rowHeight, sectionHeaderHeight, sectionFooterHeight).
class TableViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual double tableView_heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  virtual double tableView_heightForHeaderInSection(TableView& tableView, int section);
  virtual double tableView_heightForFooterInSection(TableView& tableView, int section);
  // Asked when a header or footer of non-zero height comes into view; none leaves the space empty.
  virtual std::shared_ptr<View> tableView_viewForHeaderInSection(TableView& tableView, int section);
  virtual std::shared_ptr<View> tableView_viewForFooterInSection(TableView& tableView, int section);
  // A finger tapped the row; it is selected already.
  virtual void tableView_didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
};

}  // namespace kit
