/*
 * Tracks shown cells in a map by index path and free cells in stacks by reuse identifier. show()
 * first pools every shown cell whose path is not wanted, then keeps the cells of wanted paths and
 * asks make only for the rest, so a make that dequeues can take the cells just pooled. dequeue
 * pops the most recently pooled cell and calls prepareForReuse before handing it out.
 */
#include "platform/ui/CellRecycler.h"

#include <set>

#include "platform/ui/ReusableCell.h"

namespace kit {

void CellRecycler::show(View& host, const std::vector<Placement>& wanted, const Make& make) {
  std::set<IndexPath> keep;
  for (const auto& placement : wanted) keep.insert(placement.path);
  // erase hands back the next iterator, so the walk goes on after a removal.
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (keep.contains(it->first)) {
      ++it;
    } else {
      pool(it->second);
      it = shown_.erase(it);
    }
  }
  for (const auto& [path, frame] : wanted) {
    auto cell = cellAt(path);
    if (!cell) {
      cell = make(path);
      // A path that make gives no cell for is skipped and stays without a cell.
      if (!cell) continue;
      // A data source may hand back a cell it kept rather than one it dequeued.
      std::erase(pool_[cell->reuseIdentifier()], cell);
    }
    shown_[path] = cell;
    cell->setFrame(frame);
    // A kept cell already in host is not added again; a cell new to host is added.
    if (cell->superview().get() != &host) host.addSubview(cell);
  }
}

void CellRecycler::recycle(const IndexPath& path) {
  auto found = shown_.find(path);
  if (found == shown_.end()) return;
  pool(found->second);
  shown_.erase(found);
}

void CellRecycler::recycleAll() {
  for (const auto& [path, cell] : shown_) pool(cell);
  shown_.clear();
}

void CellRecycler::pool(const std::shared_ptr<ReusableCell>& cell) {
  cell->removeFromSuperview();
  // A cell without an identifier cannot be asked for again.
  if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

std::shared_ptr<ReusableCell> CellRecycler::dequeue(const std::string& identifier) {
  auto found = pool_.find(identifier);
  if (found == pool_.end() || found->second.empty()) return nullptr;
  // The last cell pooled under the identifier is the first handed out.
  auto cell = std::move(found->second.back());
  found->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

std::shared_ptr<ReusableCell> CellRecycler::cellAt(const IndexPath& path) const {
  auto found = shown_.find(path);
  return found == shown_.end() ? nullptr : found->second;
}

std::optional<IndexPath> CellRecycler::pathOf(const ReusableCell& cell) const {
  // A linear scan comparing addresses; a cell not shown gives no path.
  for (const auto& [path, shown] : shown_) {
    if (shown.get() == &cell) return path;
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<ReusableCell>> CellRecycler::visibleCells() const {
  std::vector<std::shared_ptr<ReusableCell>> cells;
  // The map keeps index path order, so the cells come out in that order.
  for (const auto& [path, cell] : shown_) cells.push_back(cell);
  return cells;
}

std::vector<IndexPath> CellRecycler::visiblePaths() const {
  std::vector<IndexPath> paths;
  for (const auto& [path, cell] : shown_) paths.push_back(path);
  return paths;
}

}  // namespace kit
