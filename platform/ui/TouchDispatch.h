#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace kit {

class GestureRecognizer;
class View;

// Delivers a finger's taps and drags to a view tree as the phone did. Points are in the root's coordinates.
//
// A tap goes to the front-most view under the finger (View::hitTest). The first tap recognizer on that view or an
// ancestor that accepts the touch (enabled, its delegate agreeing) takes it, and then nothing else happens: a table
// row under it is not selected. Buttons and switches come first, though: recognizers on their ancestors are
// not asked. Without a recognizer, a control under the finger gets its action (a text field starts editing), else
// the touched view and its ancestors are offered the tap in turn (View::handleTap). While the progress HUD blocks
// touches or an alert is up, taps reach nothing.
class TouchDispatch {
 public:
  enum class Outcome {
    Blocked,     // a blocking HUD or an alert covers the screen
    Missed,      // nothing under the finger takes touches
    Refused,     // a disabled control is under the finger
    Recognized,  // a gesture recognizer took it
    Control,     // a control sent its action
    Handled,     // a view took the tap through handleTap
    Ignored,     // reached a view that did nothing with it
  };

  struct Result {
    Outcome outcome = Outcome::Missed;
    std::shared_ptr<View> touched;
    std::shared_ptr<GestureRecognizer> recognizer;
  };

  // True while the HUD blocks touches or an alert or action sheet is up.
  static bool screenBlocked();

  static Result tap(View& root, Point point);
  // Presses at from, moves through path and lifts at its last point. The first pan recognizer on the touched view
  // or an ancestor that accepts the touch and agrees to begin follows it.
  static Result pan(View& root, Point from, const std::vector<Point>& path);
};

}  // namespace kit
