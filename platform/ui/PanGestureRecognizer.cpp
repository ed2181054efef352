/*
 * Tracks a drag as a start point plus the current location, both in root coordinates. Translation
 * is their difference. begin, move and end each set the location and state and fire the actions
 * through step.
 */
#include "platform/ui/PanGestureRecognizer.h"

namespace kit {

Point PanGestureRecognizer::translationInView(const View* view) const {
  (void)view;
  // The view is ignored: translation = current location − start_.
  return locationInView(nullptr) - start_;
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
  (void)view;
  // This moves the start so the current translation equals the given one. Example: at (100, 50),
  // setting (0, 0) puts start_ at (100, 50).
  start_ = locationInView(nullptr) - translation;
}

bool PanGestureRecognizer::begin(const Touch& start, Point firstMove) {
  start_ = start.location;
  // The location is set before asking the delegate, so it can read the translation. On refusal the
  // state is Failed and no actions run.
  setLocation(firstMove);
  auto delegate = this->delegate();
  if (delegate && !delegate->gestureRecognizerShouldBegin(*this)) {
    setState(State::Failed);
    return false;
  }
  step(State::Began, firstMove);
  return true;
}

void PanGestureRecognizer::move(Point location) {
  step(State::Changed, location);
}

void PanGestureRecognizer::end(Point location) {
  step(State::Ended, location);
}

void PanGestureRecognizer::step(State state, Point location) {
  // The strong reference keeps the recognizer alive while its actions run, even if an action drops
  // every other reference to it.
  auto keep = shared_from_this();
  setLocation(location);
  setState(state);
  sendActions();
}

}  // namespace kit
