#pragma once

#include <memory>
#include <string>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace kit {

class PanGestureRecognizer;
class RefreshFooter;
class RefreshHeader;

// A view whose content is larger than itself: the content offset is the bounds origin. It clips, and a finger
// drags the content through its own pan recognizer; a pull-to-refresh header and a load-more footer can be
// attached.
class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  std::string kind() const override { return "ScrollView"; }

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // Tells the delegate it scrolled; an animated change takes effect at once and is recorded as an animation.
  void setContentOffset(Point offset, bool animated = false);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& inset) { contentInset_ = inset; }
  const EdgeInsets& scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(const EdgeInsets& insets) { indicatorInsets_ = insets; }

  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
  bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }

  void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate_.lock(); }

  // Pull-to-refresh above the content and load-more below it; null removes one.
  void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
  const std::shared_ptr<RefreshHeader>& refreshHeader() const { return header_; }
  void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);
  const std::shared_ptr<RefreshFooter>& refreshFooter() const { return footer_; }

  // A finger's drag, as its pan recognizer plays it: dragBy moves the content offset by (dx, dy) (past the
  // edges only when it bounces); endDragging lets go: a header pulled past its height or a footer pulled past
  // the end begins refreshing, the content settles inside its range (on the nearest page when paging), and the
  // delegate hears that it stopped.
  void dragBy(double dx, double dy);
  void endDragging();

  // The offsets the content rests between.
  Point minimumOffset() const;
  Point maximumOffset() const;

 protected:
  void boundsDidChange(const Rect& oldBounds) override;
  // The visible part of the content moved or changed size; lists lay out their cells here.
  virtual void visibleAreaDidChange(const Rect& oldBounds) { (void)oldBounds; }

 private:
  void setup();
  void applyOffset(Point offset);
  Point clamped(Point offset) const;
  Point settled(Point offset) const;
  void followPan(PanGestureRecognizer& pan);
  void placeRefreshControls();

  Size contentSize_;
  EdgeInsets contentInset_;
  EdgeInsets indicatorInsets_;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool showsHorizontalIndicator_ = true;
  bool showsVerticalIndicator_ = true;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::shared_ptr<RefreshHeader> header_;
  std::shared_ptr<RefreshFooter> footer_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  Point panStartOffset_;
};

}  // namespace kit
