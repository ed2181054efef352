/*
 * Reports one tap as Ended, sends actions, then returns to Possible.
 */
#include "platform/ui/TapGestureRecognizer.h"

namespace kit {

void TapGestureRecognizer::recognize(const Touch& touch) {
  // Holds a reference so an action that drops the recognizer cannot destroy it mid-call.
  auto keep = shared_from_this();
  setLocation(touch.location);
  setState(State::Ended);
  sendActions();
  setState(State::Possible);
}

}  // namespace kit
