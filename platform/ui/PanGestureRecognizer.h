#pragma once

#include <string>

#include "platform/ui/GestureRecognizer.h"

namespace kit {

// Follows a finger dragged across its view: began, changed for each move, ended; its actions run at each step.
// Translations are the same in every view's coordinates, views being neither rotated nor scaled.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  std::string kind() const override { return "PanGestureRecognizer"; }

  // How far the finger moved since the start (or since setTranslation).
  Point translationInView(const View* view) const;
  void setTranslation(Point translation, const View* view);

  // The steps of a drag, in root coordinates. begin asks the delegate once the finger made its first move (so the
  // translation is known) and answers false, failing, when it refuses.
  bool begin(const Touch& start, Point firstMove);
  void move(Point location);
  void end(Point location);

 private:
  void step(State state, Point location);

  Point start_;
};

}  // namespace kit
