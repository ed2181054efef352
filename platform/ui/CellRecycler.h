#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace kit {

class ReusableCell;
class View;

// The cells a list shows, by index path, and the cells it keeps for reuse, by reuse identifier.
class CellRecycler {
 public:
  using Make = std::function<std::shared_ptr<ReusableCell>(const IndexPath&)>;
  struct Placement {
    IndexPath path;
    Rect frame;
  };

  // Shows exactly the wanted cells in host, at their frames. Cells of paths no longer wanted go to the pool
  // first, so make (asked once for each path that has no cell yet) can reuse them.
  void show(View& host, const std::vector<Placement>& wanted, const Make& make);
  // Sends the cell shown for path, if any, to the pool.
  void recycle(const IndexPath& path);
  void recycleAll();

  // A pooled cell with the identifier, prepared for reuse; none when none is free.
  std::shared_ptr<ReusableCell> dequeue(const std::string& identifier);

  std::shared_ptr<ReusableCell> cellAt(const IndexPath& path) const;
  std::optional<IndexPath> pathOf(const ReusableCell& cell) const;
  // In index path order.
  std::vector<std::shared_ptr<ReusableCell>> visibleCells() const;
  std::vector<IndexPath> visiblePaths() const;

 private:
  void pool(const std::shared_ptr<ReusableCell>& cell);

  std::map<IndexPath, std::shared_ptr<ReusableCell>> shown_;
  std::map<std::string, std::vector<std::shared_ptr<ReusableCell>>> pool_;
};

}  // namespace kit
