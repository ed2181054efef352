#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ListView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace kit {

enum class TableViewStyle { Plain, Grouped };
enum class SeparatorStyle { None, SingleLine };
enum class RowAnimation { None, Fade };

// A vertical list of sections of rows, asked of its data source and delegate; cells are reused and laid out as
// ListView says. Section headers and footers scroll with the rows.
class TableView : public ListView {
 public:
  explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);

  std::string kind() const override { return "TableView"; }
  TableViewStyle style() const { return style_; }

  void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll delegate.
  void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

  // The heights used when the delegate does not give its own.
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }

  SeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(SeparatorStyle style) { separatorStyle_ = style; }
  const EdgeInsets& separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& inset) { separatorInset_ = inset; }

  // Behind the rows, filling the table's bounds.
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  // Above the first section and below the last, as wide as the table, each keeping its own height.
  const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);

  // Asks the data source and delegate again for everything, and clears the selection.
  void reloadData() { reload(); }
  // Asks again for the cells of these rows (and every height); a reloaded row loses its selection.
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation = RowAnimation::None);

  int numberOfSections() { return sectionCount(); }
  int numberOfRowsInSection(int section) { return cellCount(section); }
  // In content coordinates; empty for a row that does not exist.
  Rect rectForRowAtIndexPath(const IndexPath& indexPath) { return cellFrame(indexPath); }

  // A free cell kept under the identifier, prepared for reuse; none when none is free (or it is not a T).
  template <class T = TableViewCell>
  std::shared_ptr<T> dequeueReusableCell(const std::string& identifier) {
    return std::dynamic_pointer_cast<T>(dequeue(identifier));
  }
  // The cell of a row in view; none for a row out of view.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const { return pathOf(cell); }
  // The section header or footer view in view, if any.
  std::shared_ptr<View> headerViewForSection(int section) const;
  std::shared_ptr<View> footerViewForSection(int section) const;

  // One row at most is selected. Selecting from the program does not tell the delegate.
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated = false) { select(indexPath, animated); }
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated = false) { deselect(indexPath, animated); }
  std::optional<IndexPath> indexPathForSelectedRow() const { return selection(); }

 protected:
  void measure() override;
  void place() override;
  std::shared_ptr<ReusableCell> makeCell(const IndexPath& indexPath) override;
  void didTap(const IndexPath& indexPath) override;
  void willReload() override;
  void didLayoutVisible() override;

 private:
  struct Section {
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowHeights;
    Rect header;
    Rect footer;
  };
  using SectionViews = std::map<int, std::shared_ptr<View>>;

  void replaceEdgeView(std::shared_ptr<View>& edge, std::shared_ptr<View> view);
  void showSectionViews(SectionViews& shown, bool headers);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_;
  double sectionFooterHeight_;
  SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;

  std::vector<Section> sections_;
  SectionViews headerViews_;
  SectionViews footerViews_;
};

}  // namespace kit
