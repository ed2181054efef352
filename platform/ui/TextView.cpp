/*
 * Any tap requests first responder, which only editable views get.
 */
#include "platform/ui/TextView.h"

namespace kit {

bool TextView::handleTap(const std::shared_ptr<View>& touched, Point point) {
  (void)touched, (void)point;
  return becomeFirstResponder();
}

}  // namespace kit
