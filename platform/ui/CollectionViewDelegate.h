#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace kit {

class CollectionView;
class FlowLayout;

// Item sizes and selection of a collection; also its scroll delegate. Held weakly.
class CollectionViewDelegate : public virtual ScrollViewDelegate {
 public:
  // The layout's item size unless overridden.
  virtual Size collectionView_layout_sizeForItemAtIndexPath(CollectionView& collectionView, FlowLayout& layout,
                                                            const IndexPath& indexPath);
  // A finger tapped the item; it is selected already.
  virtual void collectionView_didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath);
};

}  // namespace kit
