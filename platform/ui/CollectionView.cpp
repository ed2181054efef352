/*
 * Joins a ListView to a flow layout and to a collection data source and delegate, both held
 * weakly. measure() asks the source for counts and the delegate, or a default one, for each item's
 * size, then place() gives the sizes and the bounds width to the layout and hands the resulting
 * frames and content size to ListView. Cells come from makeCell through the data source, which
 * gets them from dequeueReusableCell: a pooled cell first, else a new one loaded from the
 * interface file registered for the identifier.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Nib.h"

namespace kit {
namespace {

// Asked for item sizes when the collection has no delegate: it answers the layout's.
CollectionViewDelegate& collectionDefaults() {
  static CollectionViewDelegate defaults;
  return defaults;
}

}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<FlowLayout> layout)
    : ListView(frame), layout_(layout ? std::move(layout) : std::make_shared<FlowLayout>()) {}

void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) {
  dataSource_ = dataSource;
  setNeedsReload();
}

void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) {
  delegate_ = delegate;
  // The same delegate is also the scroll delegate; a reload is then asked for, as item sizes come
  // from the delegate.
  ScrollView::setDelegate(delegate);
  setNeedsReload();
}

void CollectionView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
  // Registering an identifier again replaces the interface file used for it.
  nibs_[reuseIdentifier] = nibName;
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueOrLoad(const std::string& identifier) {
  // A pooled cell that is not a CollectionViewCell comes back null from the cast, with no log line
  // and no load from the interface file.
  if (auto cell = dequeue(identifier)) return std::dynamic_pointer_cast<CollectionViewCell>(cell);
  auto nib = nibs_.find(identifier);
  if (nib == nibs_.end()) {
    Log::error("no interface file registered for the collection cell \"" + identifier + "\"");
    return nullptr;
  }
  auto cell = Nib::loadFirst<CollectionViewCell>(nib->second);
  if (!cell) {
    Log::error("the interface file \"" + nib->second + "\" holds no collection cell");
    return nullptr;
  }
  // A freshly loaded cell is given the identifier so that, once pooled, it is filed under it and
  // can be dequeued again.
  cell->setReuseIdentifier(identifier);
  return cell;
}

// Measuring and placing.

void CollectionView::measure() {
  auto source = dataSource();
  auto delegate = this->delegate();
  CollectionViewDelegate& asked = delegate ? *delegate : collectionDefaults();
  // A negative count from the source counts as zero, and with no data source there are no
  // sections.
  const int count = source ? std::max(0, source->numberOfSectionsInCollectionView(*this)) : 0;
  // The sizes are replaced wholesale, one inner list per section, so stale items from an earlier
  // measure never remain.
  sizes_.assign(static_cast<std::size_t>(count), {});
  for (int s = 0; s < count; ++s) {
    const int items = std::max(0, source->collectionView_numberOfItemsInSection(*this, s));
    for (int i = 0; i < items; ++i) {
      sizes_[static_cast<std::size_t>(s)].push_back(
          asked.collectionView_layout_sizeForItemAtIndexPath(*this, *layout_, IndexPath::forItem(i, s)));
    }
  }
  place();
}

void CollectionView::place() {
  // Uses only the stored sizes and the current width, so it reflects the last measure() without
  // asking the delegate again.
  auto frames = layout_->layout(bounds().width(), sizes_);
  setCellFrames(std::move(frames.items));
  setContentSize(frames.contentSize);
}

std::shared_ptr<ReusableCell> CollectionView::makeCell(const IndexPath& indexPath) {
  auto source = dataSource();
  if (!source) return nullptr;
  auto cell = source->collectionView_cellForItemAtIndexPath(*this, indexPath);
  // A missing cell is logged but null is still returned, and the recycler then leaves that path
  // without a cell.
  if (!cell) Log::error("a collection's data source gave no cell for an item");
  return cell;
}

void CollectionView::didTap(const IndexPath& indexPath) {
  if (auto delegate = this->delegate()) delegate->collectionView_didSelectItemAtIndexPath(*this, indexPath);
}

// Questions.

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
  return std::dynamic_pointer_cast<CollectionViewCell>(shownCell(indexPath));
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
  return shownCellsAs<CollectionViewCell>();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  return shownPaths();
}

}  // namespace kit
