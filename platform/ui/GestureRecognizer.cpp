/*
 * Turns the recognizer's raw view pointer into shared ownership, accepts touches only while it is
 * enabled with a live view and its delegate agrees, and converts the stored root location into a
 * view's coordinates.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace kit {

std::shared_ptr<View> GestureRecognizer::view() const {
  // Locking weak_from_this yields null when no shared_ptr owns the view, so such a view counts as
  // absent.
  return view_ ? view_->weak_from_this().lock() : nullptr;
}

bool GestureRecognizer::shouldReceive(const Touch& touch) {
  if (!enabled_ || !view()) return false;
  auto delegate = delegate_.lock();
  // Without a delegate the touch is accepted.
  return !delegate || delegate->gestureRecognizer_shouldReceiveTouch(*this, touch);
}

Point GestureRecognizer::locationInView(const View* view) const {
  // A null view returns the stored root location unchanged.
  return view ? view->convertPointFrom(location_, nullptr) : location_;
}

}  // namespace kit
