#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace kit {

class CollectionView;
class CollectionViewCell;

// What a collection shows. Held weakly.
class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView& collectionView) {
    (void)collectionView;
    return 1;
  }
  virtual int collectionView_numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
  // Asked when the item comes into view; dequeue the cell from the collection.
  virtual std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(CollectionView& collectionView,
                                                                                    const IndexPath& indexPath) = 0;
};

}  // namespace kit
