#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellRecycler.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace kit {

class ReusableCell;

// What tables and collections share. Only the index paths in view have cells; a cell leaving the view goes back
// for reuse under its reuse identifier. Cells are laid out at once from their frames and the content offset
// whenever the data is reloaded, the offset moves or the size changes. The data is first loaded at the first
// layout, or when the list is first asked about it. At most one index path is selected.
class ListView : public ScrollView {
 public:
  // A tap on a cell selects its index path and tells the delegate.
  bool handleTap(const std::shared_ptr<View>& touched, Point point) override;

 protected:
  explicit ListView(const Rect& frame);

  // Asks the data source and delegate for counts and sizes, then places everything.
  virtual void measure() = 0;
  // Places everything again, at the current width, from what was measured, and sets the cell frames.
  virtual void place() = 0;
  // Asks the data source for a cell.
  virtual std::shared_ptr<ReusableCell> makeCell(const IndexPath& indexPath) = 0;
  // Tells the delegate a finger selected the index path.
  virtual void didTap(const IndexPath& indexPath) = 0;
  // Around a reload and a layout pass, for what a list shows besides its cells.
  virtual void willReload() {}
  virtual void didLayoutVisible() {}

  void reload();
  // Asks again for the cells of these index paths (and every size); a reloaded index path loses its selection.
  void reload(const std::vector<IndexPath>& indexPaths);
  void loadIfNeeded();
  bool isLoaded() const { return loaded_; }
  // After a change of data source or delegate: load again at the next layout or question.
  void setNeedsReload();
  void layoutVisible();

  // By section, then row or item, in content coordinates.
  void setCellFrames(std::vector<std::vector<Rect>> frames) { frames_ = std::move(frames); }
  int sectionCount();
  int cellCount(int section);
  // Empty for an index path that does not exist.
  Rect cellFrame(const IndexPath& indexPath);

  void select(const IndexPath& indexPath, bool animated);
  void deselect(const IndexPath& indexPath, bool animated);
  const std::optional<IndexPath>& selection() const { return selected_; }

  std::shared_ptr<ReusableCell> dequeue(const std::string& identifier) { return cells_.dequeue(identifier); }
  std::shared_ptr<ReusableCell> shownCell(const IndexPath& indexPath);
  std::vector<IndexPath> shownPaths();
  std::optional<IndexPath> pathOf(const ReusableCell& cell) const { return cells_.pathOf(cell); }
  template <class T>
  std::vector<std::shared_ptr<T>> shownCellsAs() {
    loadIfNeeded();
    std::vector<std::shared_ptr<T>> cells;
    for (const auto& cell : cells_.visibleCells()) cells.push_back(std::dynamic_pointer_cast<T>(cell));
    return cells;
  }

  void layoutSubviews() override;
  void visibleAreaDidChange(const Rect& oldBounds) override;

 private:
  void setCellSelected(const IndexPath& indexPath, bool selected, bool animated);
  std::vector<CellRecycler::Placement> cellsWithin(const Rect& visible) const;

  std::vector<std::vector<Rect>> frames_;
  CellRecycler cells_;
  bool loaded_ = false;
  std::optional<IndexPath> selected_;
};

}  // namespace kit
