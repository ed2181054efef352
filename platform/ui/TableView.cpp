/*
 * Turns data-source and delegate answers into a vertical stack, and keeps the background, header
 * and footer views in step with scrolling. measure asks for section counts, heights and row
 * counts. place then stacks the table header, each section's header, rows and footer, and the
 * table footer from y 0, handing row frames to ListView. After each visible layout, section views
 * that meet the bounds are fetched from the delegate and those leaving view are removed. Without a
 * delegate, heights come from the table's own values.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace kit {
namespace {

constexpr double kRowAnimationSeconds = 0.25;

// A grouped table leaves a gap between sections even when the delegate does not ask for one.
double defaultSectionGap(TableViewStyle style) {
  // A grouped table starts with 10-point header and footer heights; a plain one starts with 0.
  return style == TableViewStyle::Grouped ? 10 : 0;
}

// Asked for heights when the table has no delegate: it answers the table's own.
TableViewDelegate& tableDefaults() {
  // One object serves every table: its height methods read back whichever table is passed in.
  static TableViewDelegate defaults;
  return defaults;
}

}  // namespace

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ListView(frame),
      style_(style),
      sectionHeaderHeight_(defaultSectionGap(style)),
      sectionFooterHeight_(defaultSectionGap(style)) {}

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
  dataSource_ = dataSource;
  setNeedsReload();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
  delegate_ = delegate;
  // The same object is also the scroll delegate, so the scroll view is given it too.
  ScrollView::setDelegate(delegate);
  setNeedsReload();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  // The old background view is detached before the new one goes in at index 0, behind the cells.
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubview(backgroundView_, 0);
  if (isLoaded()) layoutVisible();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  replaceEdgeView(tableHeaderView_, std::move(view));
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  replaceEdgeView(tableFooterView_, std::move(view));
}

void TableView::replaceEdgeView(std::shared_ptr<View>& edge, std::shared_ptr<View> view) {
  if (edge) edge->removeFromSuperview();
  edge = std::move(view);
  if (edge) addSubview(edge);
  // Before the first load, frames come from the next measure. Afterwards, the stack is re-placed
  // so rows shift by the new view's height.
  if (!isLoaded()) return;
  place();
  layoutVisible();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
  if (animation == RowAnimation::None) return reload(indexPaths);
  // Fade reloads inside a 0.25-second animation; None reloads at once.
  animate(kRowAnimationSeconds, [&] { reload(indexPaths); });
}

// Measuring and placing.

void TableView::measure() {
  auto source = dataSource();
  auto delegate = this->delegate();
  TableViewDelegate& asked = delegate ? *delegate : tableDefaults();
  // A negative section count becomes 0, and with no data source there are no sections.
  const int count = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
  sections_.assign(static_cast<std::size_t>(count), {});
  for (int s = 0; s < count; ++s) {
    auto& section = sections_[static_cast<std::size_t>(s)];
    section.headerHeight = asked.tableView_heightForHeaderInSection(*this, s);
    section.footerHeight = asked.tableView_heightForFooterInSection(*this, s);
    // A negative row count likewise becomes no rows.
    const int rows = std::max(0, source->tableView_numberOfRowsInSection(*this, s));
    for (int r = 0; r < rows; ++r) {
      section.rowHeights.push_back(asked.tableView_heightForRowAtIndexPath(*this, IndexPath::forRow(r, s)));
    }
  }
  // All heights are gathered first; place turns them into frames.
  place();
}

void TableView::place() {
  const double width = bounds().width();
  // Running offset: each stacked rect starts where the last one ended.
  double y = 0;
  auto stack = [&](double height) {
    const Rect rect{0, y, width, height};
    y += height;
    return rect;
  };
  std::vector<std::vector<Rect>> rows;
  // The table header keeps its own height and gets the full width, starting at y 0.
  if (tableHeaderView_) tableHeaderView_->setFrame(stack(tableHeaderView_->frame().height()));
  for (auto& section : sections_) {
    section.header = stack(section.headerHeight);
    // Each section gets a frame list, even an empty one, so row frames stay indexed by section.
    auto& frames = rows.emplace_back();
    for (double height : section.rowHeights) frames.push_back(stack(height));
    section.footer = stack(section.footerHeight);
  }
  if (tableFooterView_) tableFooterView_->setFrame(stack(tableFooterView_->frame().height()));
  setCellFrames(std::move(rows));
  // Content height is the stacked total: a 40-point header view, a 10-point section header, two
  // 44-point rows and a 10-point footer give 148.
  setContentSize({width, y});
}

std::shared_ptr<ReusableCell> TableView::makeCell(const IndexPath& indexPath) {
  auto source = dataSource();
  if (!source) return nullptr;
  auto cell = source->tableView_cellForRowAtIndexPath(*this, indexPath);
  // A missing cell is logged, and the null is still passed on.
  if (!cell) Log::error("a table's data source gave no cell for a row");
  return cell;
}

void TableView::didTap(const IndexPath& indexPath) {
  // The delegate is held weakly, so it is told only if it still exists.
  if (auto delegate = this->delegate()) delegate->tableView_didSelectRowAtIndexPath(*this, indexPath);
}

// What the table shows besides its cells.

void TableView::willReload() {
  // Every header and footer view is removed and forgotten, so the delegate is asked again after
  // the reload.
  for (auto* shown : {&headerViews_, &footerViews_}) {
    for (const auto& [section, view] : *shown) {
      if (view) view->removeFromSuperview();
    }
    shown->clear();
  }
}

void TableView::didLayoutVisible() {
  if (backgroundView_) {
    backgroundView_->setFrame(bounds());
    // Pushed back only when some other subview has taken the front of the list.
    if (subviews().empty() || subviews().front() != backgroundView_) sendSubviewToBack(backgroundView_);
  }
  showSectionViews(headerViews_, true);
  showSectionViews(footerViews_, false);
}

void TableView::showSectionViews(SectionViews& shown, bool headers) {
  auto delegate = this->delegate();
  const Rect visible = bounds();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const int section = static_cast<int>(s);
    const Rect& rect = headers ? sections_[s].header : sections_[s].footer;
    auto found = shown.find(section);
    // A section view out of view is removed and its entry erased, so scrolling back asks the
    // delegate again.
    if (!rect.intersects(visible)) {
      if (found == shown.end()) continue;
      if (found->second) found->second->removeFromSuperview();
      shown.erase(found);
      continue;
    }
    if (found == shown.end()) {
      std::shared_ptr<View> view;
      if (delegate) {
        view = headers ? delegate->tableView_viewForHeaderInSection(*this, section)
                       : delegate->tableView_viewForFooterInSection(*this, section);
      }
      // Kept even when none, so the delegate is asked once while the section stays in view.
      found = shown.emplace(section, view).first;
      if (view) addSubview(view);
    }
    // Re-framed on every pass, since place may have moved the section.
    if (found->second) found->second->setFrame(rect);
  }
}

// Questions.

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
  // Null when the row is not shown or its cell is not a TableViewCell.
  return std::dynamic_pointer_cast<TableViewCell>(shownCell(indexPath));
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  return shownCellsAs<TableViewCell>();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  return shownPaths();
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
  auto found = headerViews_.find(section);
  // Only sections in view have entries, so an out-of-view section gives null, as does a stored
  // empty entry.
  return found == headerViews_.end() ? nullptr : found->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
  auto found = footerViews_.find(section);
  return found == footerViews_.end() ? nullptr : found->second;
}

}  // namespace kit
