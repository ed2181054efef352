/*
 * Lays out a top screen and two optional side panels in one container and slides the top screen
 * sideways by an offset, its left edge. Setters and layout end in follow, which moves the top view
 * and hides the panel it covers. slideTo sets the offset for a named position, animated or not.
 * The pan callback drags the offset between the two slid positions, then slides to the nearest of
 * the three. Panels join the container in loadView and the top view in installVisibleChild, after
 * them.
 */
#include "platform/ui/SlidingPanelController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace kit {

std::shared_ptr<SlidingPanelController> SlidingPanelController::withPanels(std::shared_ptr<ViewController> top,
                                                                           std::shared_ptr<ViewController> left,
                                                                           std::shared_ptr<ViewController> right) {
  auto panel = std::make_shared<SlidingPanelController>();
  panel->top_ = std::move(top);
  panel->left_ = std::move(left);
  panel->right_ = std::move(right);
  // Children are added left, right, then top; a null panel is skipped.
  for (const auto& child : {panel->left_, panel->right_, panel->top_}) {
    if (child) panel->addChild(child);
  }
  return panel;
}

void SlidingPanelController::setTopPeekWhenSlidRight(double points) {
  topPeek_ = points;
  layoutPanels();
}

void SlidingPanelController::setRightRevealWhenSlidLeft(double points) {
  rightReveal_ = points;
  layoutPanels();
}

void SlidingPanelController::setTopEdges(PanelEdges edges) {
  topEdges_ = edges;
  layoutPanels();
}

void SlidingPanelController::setLeftEdges(PanelEdges edges) {
  leftEdges_ = edges;
  layoutPanels();
}

void SlidingPanelController::setRightEdges(PanelEdges edges) {
  rightEdges_ = edges;
  layoutPanels();
}

void SlidingPanelController::loadView() {
  ViewController::loadView();
  // The container fills the main screen's bounds.
  view()->setFrame(Screen::main().bounds());
  // The recognizer lives on a view of the top screen, which may outlast the container.
  pan_->addTarget(this, "panned", [weak = weak_from_this()](GestureRecognizer&) {
    if (auto self = weak.lock()) std::static_pointer_cast<SlidingPanelController>(self)->panned();
  });
  // Named so that a dump tells the panels apart.
  for (const auto& [panel, name] : {std::pair{left_, "leftPanel"}, std::pair{right_, "rightPanel"}}) {
    if (!panel) continue;
    // An identifier already set is kept.
    if (panel->view()->identifier().empty()) panel->view()->setIdentifier(name);
    view()->addSubview(panel->view());
  }
  layoutPanels();
}

void SlidingPanelController::installVisibleChild() {
  if (!top_) return;
  const auto& child = top_->view();
  if (child->identifier().empty()) child->setIdentifier("topPanel");
  // Adds the view only when it is not already a subview here, so repeated installs do not add it
  // again.
  if (child->superview().get() != view().get()) view()->addSubview(child);
  layoutPanels();
}

Rect SlidingPanelController::topFrame(double offset) {
  const Rect all = view()->bounds();
  // Without the top edge, the frame starts below the 20-point status bar.
  const double y = has(topEdges_, PanelEdges::Top) ? 0 : Screen::kStatusBarHeight;
  return {offset, y, all.width(), all.height() - y};
}

// A panel's outer side lies on the container's edge; its inner side reaches the far edge only when that edge is
// in, else it ends where the top view uncovers it.
Rect SlidingPanelController::panelFrame(PanelEdges edges, bool leftSide) {
  const Rect all = view()->bounds();
  const double y = has(edges, PanelEdges::Top) ? 0 : Screen::kStatusBarHeight;
  const bool reachesFarEdge = has(edges, leftSide ? PanelEdges::Right : PanelEdges::Left);
  const double shown = leftSide ? all.width() - topPeek_ : rightReveal_;
  // For example, width 320, peek 60 and a left panel without the right edge give width 260 at x 0.
  // A right panel with reveal 80 and no left edge gets width 80 at x 240. Values beyond the
  // container are clamped to 0 through its width.
  const double width = reachesFarEdge ? all.width() : std::clamp(shown, 0.0, all.width());
  return {leftSide ? 0 : all.width() - width, y, width, all.height() - y};
}

void SlidingPanelController::layoutPanels() {
  // Before the view loads there is nothing to place; loadView calls this again.
  if (!isViewLoaded()) return;
  if (left_ && left_->isViewLoaded()) left_->view()->setFrame(panelFrame(leftEdges_, true));
  if (right_ && right_->isViewLoaded()) right_->view()->setFrame(panelFrame(rightEdges_, false));
  follow(offset_);
}

double SlidingPanelController::offsetOf(Position position) {
  // Before the view loads, the main screen's width is used.
  const double width = isViewLoaded() ? view()->bounds().width() : Screen::main().bounds().width();
  switch (position) {
    case Position::SlidRight:
      // For example, width 320 and peek 60 give 260. A missing panel gives 0, so that position
      // matches centered.
      return left_ ? width - topPeek_ : 0;
    case Position::SlidLeft:
      return right_ ? -rightReveal_ : 0;
    case Position::Centered:
      break;
  }
  return 0;
}

// Puts the top view's left edge at the offset and shows the panel it uncovers; a panel it covers is hidden. An
// animated slide puts the top view where it ends at once, so the panel it ends over is hidden at once too.
void SlidingPanelController::follow(double offset) {
  // The offset is stored even before loading, so the layout on load applies it.
  offset_ = offset;
  if (!isViewLoaded()) return;
  // The top view moves only once it is a subview of this container, which installVisibleChild
  // makes it.
  if (top_ && top_->isViewLoaded() && top_->view()->superview().get() == view().get()) {
    top_->view()->setFrame(topFrame(offset));
  }
  // At offset 0 both panels are hidden; a positive offset shows only the left panel, a negative
  // one only the right.
  if (left_ && left_->isViewLoaded()) left_->view()->setHidden(offset <= 0);
  if (right_ && right_->isViewLoaded()) right_->view()->setHidden(offset >= 0);
}

void SlidingPanelController::slideTo(Position position, bool animated) {
  // Set before any slide, so position() reports the destination at once.
  position_ = position;
  const double target = offsetOf(position);
  if (!animated) {
    follow(target);
    return;
  }
  View::animate(kSlideDuration, [&] { follow(target); });
}

void SlidingPanelController::panned() {
  // The drag is confined between the two slid offsets; with no right panel, low is 0.
  const double low = offsetOf(Position::SlidLeft);
  const double high = offsetOf(Position::SlidRight);
  switch (pan_->state()) {
    case GestureRecognizer::State::Began:
      // Began records the start, then falls through to apply the first movement.
      panStart_ = offset_;
      [[fallthrough]];
    case GestureRecognizer::State::Changed:
      // Only the horizontal translation counts, added to the offset at the start.
      follow(std::clamp(panStart_ + pan_->translationInView(nullptr).x, low, high));
      break;
    case GestureRecognizer::State::Ended: {
      // Applies the final finger position first, so the nearest place is measured from where the
      // finger lifted.
      follow(std::clamp(panStart_ + pan_->translationInView(nullptr).x, low, high));
      constexpr std::array positions{Position::Centered, Position::SlidRight, Position::SlidLeft};
      // For example, with width 320, peek 60 and reveal 80, a release at 150 lies 150 from
      // centered, 110 from slid right (260) and 230 from slid left (-80), so it settles slid
      // right. On a tie the earlier entry wins, centered first.
      const auto nearest = std::min_element(positions.begin(), positions.end(), [&](Position a, Position b) {
        return std::abs(offsetOf(a) - offset_) < std::abs(offsetOf(b) - offset_);
      });
      slideTo(*nearest, true);
      break;
    }
    // Other states, including Cancelled, leave the top view where the drag put it.
    default:
      break;
  }
}

}  // namespace kit
