/*
 * Keeps a tree of views, with children held by shared_ptr and raw back-pointers to the superview,
 * plus frame and bounds geometry, a first responder recorded on the topmost view, and a lazy
 * layout pass. Every geometry setter goes through changeGeometry, which autoresizes children by
 * their masks and marks the view for layout when the bounds size changes; layoutIfNeeded later
 * runs updateConstraints, layoutSubviews and the pins, top-down. Insertions and removals all
 * funnel into attach and detach, which resign a first responder inside a moved subtree. Points
 * convert through the root: toRoot adds frame origin minus bounds origin at each step up, and
 * fromRoot undoes that.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/ui/AnimationLog.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Pins.h"

namespace kit {
namespace {

// Shares a change of the parent's length among the flexible parts of one axis, in proportion to their lengths
// (equally when they are all zero).
void resizeAxis(bool flexLow, bool flexLength, bool flexHigh, double oldParent, double newParent, double& origin,
                double& length) {
  const double delta = newParent - oldParent;
  const int count = int(flexLow) + int(flexLength) + int(flexHigh);
  if (delta == 0 || count == 0) return;
  const double low = flexLow ? origin : 0;
  const double middle = flexLength ? length : 0;
  const double high = flexHigh ? oldParent - origin - length : 0;
  const double total = low + middle + high;
  // Example: the parent grows from 100 to 120 wide, the child has origin 10 and width 30, with
  // left margin and width flexible: total 40, so origin gains 5 and width gains 15, and the fixed
  // right margin stays 60.
  auto share = [&](bool flexible, double part) {
    if (!flexible) return 0.0;
    // When every flexible part is zero the change is split evenly: two such parts and a delta of
    // 20 give 10 each.
    return total != 0 ? delta * part / total : delta / count;
  };
  // The high margin needs no update: it is whatever is left once origin and length have moved.
  const double lowShare = share(flexLow, low);
  const double middleShare = share(flexLength, middle);
  origin += lowShare;
  length += middleShare;
}

}  // namespace

View::View() = default;

// The bounds start at origin (0, 0) with the frame's size.
View::View(const Rect& frame) : frame_(frame), bounds_({0, 0}, frame.size) {}

View::~View() {
  // Children may outlive this view through other references, so their back-pointers are cleared.
  for (const auto& child : subviews_) child->superview_ = nullptr;
  for (const auto& recognizer : recognizers_) recognizer->attach(nullptr);
}

void View::changeGeometry(const Rect& frame, const Rect& bounds) {
  // Unchanged geometry returns early, with no boundsDidChange and no layout request.
  if (frame == frame_ && bounds == bounds_) return;
  const Rect oldBounds = bounds_;
  frame_ = frame;
  bounds_ = bounds;
  boundsDidChange(oldBounds);
  // A move that keeps the size neither autoresizes children nor asks for layout.
  if (oldBounds.size != bounds_.size) {
    if (autoresizesSubviews_) resizeSubviews(oldBounds.size);
    setNeedsLayout();
  }
}

void View::setFrame(const Rect& frame) {
  // Only the size is taken from the frame; the bounds origin is kept.
  changeGeometry(frame, {bounds_.origin, frame.size});
}

void View::setBounds(const Rect& bounds) {
  // The centre stays put: centre (50, 50) with 20 x 10 bounds gives frame (40, 45, 20, 10).
  const Point centre = center();
  const Rect frame{centre.x - bounds.width() / 2, centre.y - bounds.height() / 2, bounds.width(), bounds.height()};
  changeGeometry(frame, bounds);
}

void View::setCenter(Point center) {
  setFrame({center.x - frame_.width() / 2, center.y - frame_.height() / 2, frame_.width(), frame_.height()});
}

void View::setAlpha(double alpha) {
  alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void View::resizeSubviews(Size oldSize) {
  for (const auto& child : subviews_) {
    const Autoresize mask = child->autoresizingMask_;
    // Children with no mask keep their frames.
    if (mask == Autoresize::None) continue;
    Rect frame = child->frame_;
    resizeAxis(has(mask, Autoresize::LeftMargin), has(mask, Autoresize::Width), has(mask, Autoresize::RightMargin),
               oldSize.width, bounds_.width(), frame.origin.x, frame.size.width);
    resizeAxis(has(mask, Autoresize::TopMargin), has(mask, Autoresize::Height), has(mask, Autoresize::BottomMargin),
               oldSize.height, bounds_.height(), frame.origin.y, frame.size.height);
    // Goes through setFrame, so the child's own children are autoresized in turn.
    child->setFrame(frame);
  }
}

// The tree.

bool View::isDescendantOf(const View& ancestor) const {
  // Starts at this view itself, so a view counts as its own descendant.
  for (const View* v = this; v; v = v->superview_) {
    if (v == &ancestor) return true;
  }
  return false;
}

void View::attach(std::shared_ptr<View> view, std::size_t index) {
  // Attaching an ancestor, or the view itself, would make a cycle, so it is ignored.
  if (!view || isDescendantOf(*view)) return;
  // Re-attaching to the same parent only reorders; the index counts positions after removal: [a,
  // b, c] with a brought to the front gives [b, c, a].
  if (view->superview().get() == this) {
    std::erase(subviews_, view);
  } else {
    view->detach();
    // A parentless view is its own topmost and may hold a first responder; that record would be
    // lost under the new root, so it is resigned here.
    view->resignFirstResponderWithin();
  }
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  setNeedsLayout();
  // Called once the tree is consistent again.
  view->didMoveToSuperview();
}

void View::detach() {
  View* parent = superview_;
  if (!parent) return;
  resignFirstResponderWithin();
  // Holds this view alive while the parent's reference to it is erased.
  auto keep = weak_from_this().lock();
  std::erase_if(parent->subviews_, [this](const std::shared_ptr<View>& child) { return child.get() == this; });
  superview_ = nullptr;
  parent->setNeedsLayout();
  // Called after superview_ is cleared, so the hook sees the view as parentless.
  didMoveToSuperview();
}

void View::addSubview(const std::shared_ptr<View>& view) {
  attach(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  attach(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
  insertNextTo(view, sibling, 0);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
  insertNextTo(view, sibling, 1);
}

void View::insertNextTo(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling, std::size_t after) {
  // Placing a view next to itself does nothing.
  if (!view || view == sibling) return;
  // Removed first so that the sibling's index is found without it: with [a, b, c], a placed above
  // c gives [b, c, a]; a sibling that is not a child sends the view to the front.
  if (view->superview().get() == this) std::erase(subviews_, view);
  auto found = std::ranges::find(subviews_, sibling);
  attach(std::move(view),
         found == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(found - subviews_.begin()) + after);
}

void View::removeFromSuperview() {
  detach();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  if (view && view->superview().get() == this) attach(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  if (view && view->superview().get() == this) attach(view, 0);
}

void View::visit(const std::function<void(View&)>& f) {
  f(*this);
  // Each level walks a copy of its children, so f may add or remove subviews.
  auto children = subviews_;
  for (const auto& child : children) child->visit(f);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Depth-first and pre-order; the first match wins, this view included.
  if (tag_ == tag) return shared_from_this();
  for (const auto& child : subviews_) {
    if (auto found = child->viewWithTag(tag)) return found;
  }
  return nullptr;
}

std::shared_ptr<View> View::viewWithIdentifier(const std::string& identifier) {
  if (identifier_ == identifier) return shared_from_this();
  for (const auto& child : subviews_) {
    if (auto found = child->viewWithIdentifier(identifier)) return found;
  }
  return nullptr;
}

const View* View::topmost() const {
  const View* top = this;
  while (top->superview_) top = top->superview_;
  return top;
}

View* View::topmost() {
  return const_cast<View*>(std::as_const(*this).topmost());
}

std::shared_ptr<View> View::root() {
  // Null when the topmost view is not owned by a shared_ptr.
  return topmost()->weak_from_this().lock();
}

std::shared_ptr<View> View::window() {
  auto top = root();
  return top && top->isWindow() ? top : nullptr;
}

// Coordinates.

Point View::toRoot(Point point) const {
  // Example: (1, 1) in a view with frame origin (10, 20) and bounds origin (0, 0), directly under
  // the root, becomes (11, 21).
  for (const View* v = this; v->superview_; v = v->superview_) point = point - v->bounds_.origin + v->frame_.origin;
  return point;
}

Point View::fromRoot(Point point) const {
  if (!superview_) return point;
  return superview_->fromRoot(point) - frame_.origin + bounds_.origin;
}

Point View::convertPointTo(Point point, const View* view) const {
  const Point rootPoint = toRoot(point);
  // A null view stands for the root's coordinates.
  return view ? view->fromRoot(rootPoint) : rootPoint;
}

Point View::convertPointFrom(Point point, const View* view) const {
  return fromRoot(view ? view->toRoot(point) : point);
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
  // Rects keep their size; only the origin converts.
  return {convertPointTo(rect.origin, view), rect.size};
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
  return {convertPointFrom(rect.origin, view), rect.size};
}

// Touches.

std::shared_ptr<View> View::hitTest(Point point) {
  // A point outside a view's bounds cannot reach its children; children are tried front-most
  // first.
  if (!receivesTouches() || !pointInside(point)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    const Point inChild = point - child->frame_.origin + child->bounds_.origin;
    if (auto hit = child->hitTest(inChild)) return hit;
  }
  return shared_from_this();
}

bool View::handleTap(const std::shared_ptr<View>& touched, Point point) {
  (void)touched, (void)point;
  return false;
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  if (auto owner = recognizer->view(); owner && owner.get() != this) owner->removeGestureRecognizer(recognizer);
  // A recognizer already on the list is not added twice, but attach still runs.
  if (std::ranges::find(recognizers_, recognizer) == recognizers_.end()) recognizers_.push_back(recognizer);
  recognizer->attach(this);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (std::erase(recognizers_, recognizer) > 0) recognizer->attach(nullptr);
}

// First responder.

std::shared_ptr<View> View::currentFirstResponder() const {
  // One first responder per tree, kept only on the topmost view; being weak, a destroyed view
  // simply stops being it.
  return topmost()->firstResponder_.lock();
}

bool View::isFirstResponder() const {
  return currentFirstResponder().get() == this;
}

bool View::becomeFirstResponder() {
  if (!canBecomeFirstResponder()) return false;
  auto current = currentFirstResponder();
  if (current.get() == this) return true;
  // If the current responder does not resign, it keeps the role and this call fails.
  if (current && !current->resignFirstResponder()) return false;
  topmost()->firstResponder_ = weak_from_this();
  didBecomeFirstResponder();
  return true;
}

bool View::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  // Cleared before the hook, so didResignFirstResponder already sees isFirstResponder as false.
  topmost()->firstResponder_.reset();
  didResignFirstResponder();
  return true;
}

void View::resignFirstResponderWithin() {
  auto current = currentFirstResponder();
  if (current && current->isDescendantOf(*this)) current->resignFirstResponder();
}

bool View::endEditing(bool force) {
  (void)force;
  resignFirstResponderWithin();
  auto current = currentFirstResponder();
  // True when no first responder is left inside this subtree.
  return !current || !current->isDescendantOf(*this);
}

// Layout.

void View::layoutIfNeeded() {
  // Runs on every pass, even when nothing needs layout.
  if (layoutPassAction_) layoutPassAction_();
  if (needsUpdateConstraints_) {
    needsUpdateConstraints_ = false;
    updateConstraints();
  }
  if (needsLayout_) {
    // Cleared before layoutSubviews, so a setNeedsLayout made inside it keeps the flag set for a
    // later pass.
    needsLayout_ = false;
    layoutSubviews();
    applyPins();
  }
  auto children = subviews_;
  for (const auto& child : children) child->layoutIfNeeded();
}

// Places pinned children so that siblings they refer to are placed first; placing stops cycles:
// with b pinned to a and a to b, b is placed from a's current frame, then a.
void View::applyPins() {
  std::set<const View*> placed;
  std::set<const View*> placing;
  std::function<void(View&)> place = [&](View& child) {
    if (!child.pins_ || placed.contains(&child) || placing.contains(&child)) return;
    placing.insert(&child);
    for (const auto& other : child.pins_->references()) {
      if (other->superview().get() == this) place(*other);
    }
    child.setFrame(child.pins_->frameFor(child, *this));
    placed.insert(&child);
  };
  auto children = subviews_;
  for (const auto& child : children) place(*child);
}

Size View::sizeThatFits(Size size) const {
  (void)size;
  // By default a view fits its current size.
  return bounds_.size;
}

void View::sizeToFit() {
  const Size fitted = sizeThatFits(bounds_.size);
  setFrame({frame_.origin, fitted});
}

Pins& View::pins() {
  if (!pins_) pins_ = std::make_unique<Pins>();
  // Every call marks the parent for layout, even a plain read, so changes made through the
  // returned reference take effect on the next pass.
  if (auto parent = superview()) parent->setNeedsLayout();
  return *pins_;
}

void View::naturalSizeChanged() {
  if (superview_) superview_->subviewNaturalSizeChanged(*this);
}

void View::subviewNaturalSizeChanged(View& child) {
  // Only a pinned child's change of natural size asks for layout.
  if (child.pins_) setNeedsLayout();
}

// Animation.

void View::animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion) {
  const auto id = AnimationLog::record(duration);
  // The changes apply at once; after the duration the main run loop marks the record complete and
  // always reports true.
  if (changes) changes();
  RunLoop::main()->after(duration, [id, completion = std::move(completion)] {
    AnimationLog::markCompleted(id);
    if (completion) completion(true);
  });
}

}  // namespace kit
