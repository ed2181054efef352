#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace kit {

bool GestureRecognizer::shouldReceive(const Touch& touch) {
  if (!enabled_ || !view()) return false;
  auto delegate = delegate_.lock();
  return !delegate || delegate->gestureRecognizer_shouldReceiveTouch(*this, touch);
}

Point GestureRecognizer::locationInView(const View* view) const {
  return view ? view->convertPointFrom(location_, nullptr) : location_;
}

}  // namespace kit
