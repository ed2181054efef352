#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ListView.h"

namespace kit {

// Items in sections placed by a vertical flow layout, asked of its data source and delegate; cells come from
// interface files registered by reuse identifier, are reused and laid out as ListView says.
class CollectionView : public ListView {
 public:
  CollectionView(const Rect& frame, std::shared_ptr<FlowLayout> layout);

  std::string kind() const override { return "CollectionView"; }
  const std::shared_ptr<FlowLayout>& collectionViewLayout() const { return layout_; }

  void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll delegate.
  void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }

  // Cells for the identifier are loaded from the interface file (its first object) when none is free.
  void registerNib(const std::string& nibName, const std::string& reuseIdentifier);
  // A free cell kept under the identifier, prepared for reuse, or a new one from the registered interface file;
  // none (and a log line) for an identifier never registered, or when the cell is not a T.
  template <class T = CollectionViewCell>
  std::shared_ptr<T> dequeueReusableCell(const std::string& identifier) {
    return std::dynamic_pointer_cast<T>(dequeueOrLoad(identifier));
  }

  // Asks the data source and delegate again for everything, and clears the selection.
  void reloadData() { reload(); }

  int numberOfSections() { return sectionCount(); }
  int numberOfItemsInSection(int section) { return cellCount(section); }
  // In content coordinates; empty for an item that does not exist.
  Rect frameForItemAtIndexPath(const IndexPath& indexPath) { return cellFrame(indexPath); }
  // The cell of an item in view; none for an item out of view.
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleItems();
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const { return pathOf(cell); }

  // One item at most is selected. Selecting from the program does not tell the delegate.
  void selectItemAtIndexPath(const IndexPath& indexPath, bool animated = false) { select(indexPath, animated); }
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated = false) { deselect(indexPath, animated); }
  std::optional<IndexPath> indexPathForSelectedItem() const { return selection(); }

 protected:
  void measure() override;
  void place() override;
  std::shared_ptr<ReusableCell> makeCell(const IndexPath& indexPath) override;
  void didTap(const IndexPath& indexPath) override;

 private:
  std::shared_ptr<CollectionViewCell> dequeueOrLoad(const std::string& identifier);

  std::shared_ptr<FlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  std::map<std::string, std::string> nibs_;  // by reuse identifier
  std::vector<std::vector<Size>> sizes_;
};

}  // namespace kit
