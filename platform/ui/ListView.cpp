/*
 * ListView keeps the cell frames by section and row, the one selected index path, a loaded flag
 * and a CellRecycler holding the cells on screen. Loading is lazy: reload runs when a layout pass
 * or a query finds the list unloaded, clears the selection, recycles every cell, calls measure and
 * then layoutVisible. layoutVisible hands the recycler every placement whose frame meets the
 * bounds, with makeCell to build missing cells, then matches each shown cell's selected state to
 * the selection. Scrolling only lays out again, placing first when the width changed.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/ReusableCell.h"

namespace kit {

ListView::ListView(const Rect& frame) : ScrollView(frame) {}

void ListView::reload() {
  // Set first, so queries made from inside measure or makeCell, which call loadIfNeeded, do not
  // start a second, recursive reload.
  loaded_ = true;
  selected_.reset();
  cells_.recycleAll();
  willReload();
  measure();
  layoutVisible();
}

void ListView::reload(const std::vector<IndexPath>& indexPaths) {
  // Before the first load, a partial reload becomes a full one.
  if (!loaded_) return reload();
  for (const auto& path : indexPaths) {
    // Comparing the optional to a path is true only when a selection exists and equals it.
    if (selected_ == path) selected_.reset();
    cells_.recycle(path);
  }
  measure();
  layoutVisible();
}

void ListView::loadIfNeeded() {
  if (!loaded_) reload();
}

void ListView::setNeedsReload() {
  // Only marks the list; the reload happens at the next layoutSubviews or query.
  loaded_ = false;
  setNeedsLayout();
}

void ListView::layoutVisible() {
  cells_.show(*this, cellsWithin(bounds()), [this](const IndexPath& path) { return makeCell(path); });
  for (const auto& path : cells_.visiblePaths()) {
    auto cell = cells_.cellAt(path);
    // Only cells whose state differs are touched, so a reused cell arriving selected is cleared.
    if (cell->isSelected() != (selected_ == path)) cell->setSelected(selected_ == path);
  }
  didLayoutVisible();
}

void ListView::layoutSubviews() {
  if (loaded_) {
    layoutVisible();
  } else {
    reload();
  }
}

void ListView::visibleAreaDidChange(const Rect& oldBounds) {
  // Before loading, the next layoutSubviews reloads instead.
  if (!loaded_) return;
  // Frames depend on the width, so only a width change needs place; a plain scroll keeps them.
  if (oldBounds.width() != bounds().width()) place();
  layoutVisible();
}

std::vector<CellRecycler::Placement> ListView::cellsWithin(const Rect& visible) const {
  std::vector<CellRecycler::Placement> wanted;
  // Checks every frame of every section; the index path is row i in section s.
  for (std::size_t s = 0; s < frames_.size(); ++s) {
    for (std::size_t i = 0; i < frames_[s].size(); ++i) {
      if (frames_[s][i].intersects(visible)) {
        wanted.push_back({IndexPath::forRow(static_cast<int>(i), static_cast<int>(s)), frames_[s][i]});
      }
    }
  }
  return wanted;
}

int ListView::sectionCount() {
  loadIfNeeded();
  return static_cast<int>(frames_.size());
}

int ListView::cellCount(int section) {
  // sectionCount loads if needed; negative or out-of-range sections count 0 cells.
  if (section < 0 || section >= sectionCount()) return 0;
  return static_cast<int>(frames_[static_cast<std::size_t>(section)].size());
}

Rect ListView::cellFrame(const IndexPath& indexPath) {
  // A bad row or section gives an empty rectangle, checked through cellCount.
  if (indexPath.row < 0 || indexPath.row >= cellCount(indexPath.section)) return {};
  return frames_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<ReusableCell> ListView::shownCell(const IndexPath& indexPath) {
  loadIfNeeded();
  return cells_.cellAt(indexPath);
}

std::vector<IndexPath> ListView::shownPaths() {
  loadIfNeeded();
  return cells_.visiblePaths();
}

void ListView::setCellSelected(const IndexPath& indexPath, bool selected, bool animated) {
  // Does nothing when the path has no cell on screen; the callers keep selected_ themselves.
  if (auto cell = cells_.cellAt(indexPath)) cell->setSelected(selected, animated);
}

void ListView::select(const IndexPath& indexPath, bool animated) {
  // The old cell is cleared only when the selection moves to another path.
  if (selected_ && *selected_ != indexPath) setCellSelected(*selected_, false, animated);
  selected_ = indexPath;
  setCellSelected(indexPath, true, animated);
}

void ListView::deselect(const IndexPath& indexPath, bool animated) {
  // Only the selected path can be deselected; any other path is ignored.
  if (selected_ != indexPath) return;
  selected_.reset();
  setCellSelected(indexPath, false, animated);
}

bool ListView::handleTap(const std::shared_ptr<View>& touched, Point point) {
  (void)point;
  // Walks up from the touched view to the list, stopping at the first ancestor that the recycler
  // knows as a cell.
  for (auto view = touched; view && view.get() != this; view = view->superview()) {
    auto cell = std::dynamic_pointer_cast<ReusableCell>(view);
    const auto path = cell ? cells_.pathOf(*cell) : std::nullopt;
    if (!path) continue;
    // Holds a reference so the list stays alive while select and didTap run.
    auto keep = shared_from_this();
    select(*path, false);
    didTap(*path);
    return true;
  }
  // A touch outside every cell is left unhandled.
  return false;
}

}  // namespace kit
