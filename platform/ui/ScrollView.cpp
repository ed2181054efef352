/*
 * Keeps a scroll view's content offset as its bounds origin and moves it through a pan recognizer
 * created at construction. Dragging moves the offset, past the edges only when bouncing. Letting
 * go may start the header's or footer's refresh, then settles the offset between the minimum and
 * maximum offsets, on a page when paging, and tells the delegate. Each bounds change re-places the
 * refresh controls when the size changed, lets subclasses lay out the visible area, and reports a
 * scroll when the origin moved.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

namespace kit {
namespace {

constexpr double kScrollAnimationSeconds = 0.3;

// The nearest page boundary from low, kept within [low, high].
double nearestPage(double offset, double low, double high, double page) {
  // A zero-sized bounds has no pages, and returning the offset unchanged avoids dividing by zero.
  if (page <= 0) return offset;
  // For example, offset 170, low 0 and page 100 round to 2 pages, giving 200, which is then
  // clamped to high.
  return std::clamp(low + std::round((offset - low) / page) * page, low, high);
}

}  // namespace

ScrollView::ScrollView() {
  setup();
}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setup();
}

ScrollView::~ScrollView() = default;

void ScrollView::setup() {
  setClipsToBounds(true);
  pan_ = std::make_shared<PanGestureRecognizer>();
  pan_->addTarget(this, "followPan", [](GestureRecognizer& recognizer) {
    // Reaches the scroll view through the recognizer's view, so the callback holds no pointer of
    // its own to it.
    if (auto scrollView = std::dynamic_pointer_cast<ScrollView>(recognizer.view())) {
      scrollView->followPan(static_cast<PanGestureRecognizer&>(recognizer));
    }
  });
  addGestureRecognizer(pan_);
}

void ScrollView::setContentSize(Size size) {
  contentSize_ = size;
  placeRefreshControls();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (!animated) return applyOffset(offset);
  animate(kScrollAnimationSeconds, [&] { applyOffset(offset); });
}

void ScrollView::applyOffset(Point offset) {
  // An unchanged offset returns early, so no boundsDidChange and no scroll report follow.
  if (offset == contentOffset()) return;
  const Rect frame = this->frame();
  setBounds({offset, bounds().size});
  // setBounds keeps the centre, which can leave the frame a rounding error away.
  if (this->frame() != frame) setFrame(frame);
}

Point ScrollView::minimumOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumOffset() const {
  const Point low = minimumOffset();
  // For example, content height 1000, bottom inset 0 and view height 568 give a maximum y of 432.
  // Content shorter than the view keeps the maximum at the minimum, so it cannot scroll.
  return {std::max(low.x, contentSize_.width + contentInset_.right - bounds().width()),
          std::max(low.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clamped(Point offset) const {
  const Point low = minimumOffset();
  const Point high = maximumOffset();
  return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Point ScrollView::settled(Point offset) const {
  const Point inside = clamped(offset);
  if (!pagingEnabled_) return inside;
  const Point low = minimumOffset();
  const Point high = maximumOffset();
  return {nearestPage(inside.x, low.x, high.x, bounds().width()),
          nearestPage(inside.y, low.y, high.y, bounds().height())};
}

void ScrollView::dragBy(double dx, double dy) {
  const Point target = contentOffset() + Point{dx, dy};
  applyOffset(bounces_ ? target : clamped(target));
}

void ScrollView::endDragging() {
  // Keeps the view alive through the refresh callbacks and the delegate call below.
  auto keep = shared_from_this();
  const Point offset = contentOffset();
  // The header starts only when pulled more than its own height beyond the top: with top inset 0
  // and height 54, offset y must be below -54. The footer starts on any pull past the maximum.
  if (header_ && !header_->isHidden() && offset.y < minimumOffset().y - header_->frame().height()) {
    header_->pulled();
  } else if (footer_ && !footer_->isHidden() && offset.y > maximumOffset().y) {
    footer_->pulled();
  }
  // Settling comes after the pull check, so the pull is judged at the offset the finger left.
  applyOffset(settled(contentOffset()));
  if (auto delegate = scrollDelegate()) delegate->scrollViewDidEndDecelerating(*this);
}

void ScrollView::followPan(PanGestureRecognizer& pan) {
  switch (pan.state()) {
    case GestureRecognizer::State::Began:
      panStartOffset_ = contentOffset();
      [[fallthrough]];
    case GestureRecognizer::State::Changed: {
      // The offset moves against the finger: dragging down 30 points lowers y by 30 from where the
      // pan began.
      const Point target = panStartOffset_ - pan.translationInView(this);
      // Passed as a delta so that dragBy's clamping and bounce rules apply.
      dragBy(target.x - contentOffset().x, target.y - contentOffset().y);
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
      endDragging();
      break;
    default:
      break;
  }
}

void ScrollView::boundsDidChange(const Rect& oldBounds) {
  if (oldBounds == bounds()) return;
  // The controls take their width from the bounds, so only a size change re-places them.
  if (oldBounds.size != bounds().size) placeRefreshControls();
  visibleAreaDidChange(oldBounds);
  if (oldBounds.origin != bounds().origin) {
    if (auto delegate = scrollDelegate()) delegate->scrollViewDidScroll(*this);
  }
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
  if (header_) header_->removeFromSuperview();
  header_ = std::move(header);
  if (header_) addSubview(header_);
  placeRefreshControls();
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
  if (footer_) footer_->removeFromSuperview();
  footer_ = std::move(footer);
  if (footer_) addSubview(footer_);
  placeRefreshControls();
}

void ScrollView::placeRefreshControls() {
  const double width = bounds().width();
  if (header_) {
    const double height = header_->frame().height();
    // The header sits just above the content origin at its own height, and the footer sits just
    // below the content's end.
    header_->setFrame({0, -height, width, height});
  }
  if (footer_) footer_->setFrame({0, contentSize_.height, width, footer_->frame().height()});
}

}  // namespace kit
