/*
 * Default delegate behaviour: each item takes the flow layout's single item size, and a selection
 * does nothing further.
 */
#include "platform/ui/CollectionViewDelegate.h"

#include "platform/ui/FlowLayout.h"

namespace kit {

Size CollectionViewDelegate::collectionView_layout_sizeForItemAtIndexPath(CollectionView& collectionView,
                                                                          FlowLayout& layout,
                                                                          const IndexPath& indexPath) {
  (void)collectionView, (void)indexPath;
  // The index path is ignored, so every item gets the same size and the layout forms a uniform
  // grid unless this is overridden.
  return layout.itemSize();
}

void CollectionViewDelegate::collectionView_didSelectItemAtIndexPath(CollectionView& collectionView,
                                                                     const IndexPath& indexPath) {
  (void)collectionView, (void)indexPath;
}

}  // namespace kit
