/*
 * Both tap and pan do nothing while the screen is blocked; otherwise they lay the tree out,
 * hit-test the point and build the chain from the touched view up to the root. tap then settles in
 * order: a disabled control refuses it, the first willing tap recognizer takes it, the nearest
 * control gets tap(), and failing that each view on the chain is offered handleTap from the
 * touched view outward. pan replays the whole path through the first pan recognizer that agrees to
 * begin, and does not look at controls. The Result names the step that ended the dispatch.
 */
#include "platform/ui/TouchDispatch.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace kit {
namespace {

// The touched view comes first and the root last; this order makes the nearest recognizer and the
// nearest control win.
std::vector<std::shared_ptr<View>> chainFrom(const std::shared_ptr<View>& touched) {
  std::vector<std::shared_ptr<View>> chain;
  for (auto view = touched; view; view = view->superview()) chain.push_back(view);
  return chain;
}

// Only the nearest control counts; a control nested in another hides the outer one.
std::shared_ptr<Control> controlIn(const std::vector<std::shared_ptr<View>>& chain) {
  for (const auto& view : chain) {
    if (auto control = std::dynamic_pointer_cast<Control>(view)) return control;
  }
  return nullptr;
}

// The first recognizer of type T on the chain that takes the touch; views above a control that comes first
// are skipped.
template <class T>
std::shared_ptr<T> firstTaking(const std::vector<std::shared_ptr<View>>& chain, const Touch& touch,
                               const std::shared_ptr<Control>& control) {
  for (const auto& view : chain) {
    for (const auto& recognizer : view->gestureRecognizers()) {
      auto match = std::dynamic_pointer_cast<T>(recognizer);
      if (match && match->shouldReceive(touch)) return match;
    }
    // This is checked after the control's own recognizers, so those are still asked and only its
    // ancestors are skipped; a TextField answers false, so a tap recognizer on a view around it
    // still takes the tap.
    if (control && view == control && control->comesBeforeAncestorTaps()) return nullptr;
  }
  return nullptr;
}

}  // namespace

bool TouchDispatch::screenBlocked() {
  return ProgressHud::shared().isBlocking() || !Alert::shown().empty();
}

TouchDispatch::Result TouchDispatch::tap(View& root, Point point) {
  if (screenBlocked()) return {Outcome::Blocked};
  // Layout runs first, so hit-testing sees frames with pending changes applied.
  root.layoutIfNeeded();
  auto touched = root.hitTest(root.convertPointFrom(point, nullptr));
  if (!touched) return {Outcome::Missed};
  const Touch touch{touched, point};
  const auto chain = chainFrom(touched);
  const auto control = controlIn(chain);
  // A disabled control refuses the tap even when a recognizer further up would have taken it.
  if (control && !control->isEnabled()) return {Outcome::Refused, touched};
  if (auto recognizer = firstTaking<TapGestureRecognizer>(chain, touch, control)) {
    recognizer->recognize(touch);
    return {Outcome::Recognized, touched, recognizer};
  }
  if (control) {
    control->tap();
    return {Outcome::Control, touched};
  }
  for (const auto& view : chain) {
    // Each view gets the point in its own coordinates, while touched stays the hit view.
    if (view->handleTap(touched, view->convertPointFrom(point, nullptr))) return {Outcome::Handled, touched};
  }
  return {Outcome::Ignored, touched};
}

TouchDispatch::Result TouchDispatch::pan(View& root, Point from, const std::vector<Point>& path) {
  if (screenBlocked()) return {Outcome::Blocked};
  root.layoutIfNeeded();
  auto touched = root.hitTest(root.convertPointFrom(from, nullptr));
  if (!touched) return {Outcome::Missed};
  // An empty path asks no recognizer.
  if (path.empty()) return {Outcome::Ignored, touched};
  const Touch touch{touched, from};
  for (const auto& view : chainFrom(touched)) {
    for (const auto& recognizer : view->gestureRecognizers()) {
      auto pan = std::dynamic_pointer_cast<PanGestureRecognizer>(recognizer);
      // A recognizer that takes the touch but will not begin lets the search go on; a one-point
      // path begins and ends at that point with no move.
      if (!pan || !pan->shouldReceive(touch) || !pan->begin(touch, path.front())) continue;
      for (std::size_t i = 1; i < path.size(); ++i) pan->move(path[i]);
      pan->end(path.back());
      return {Outcome::Recognized, touched, pan};
    }
  }
  return {Outcome::Ignored, touched};
}

}  // namespace kit
