/*
 * Shows a content screen as the presenter's modal and records the rectangle it was shown from. A
 * flag set on present and cleared on dismiss, together with the content's presenting link, decides
 * visibility.
 */
#include "platform/ui/PopoverController.h"

#include "platform/ui/ViewController.h"

namespace kit {

void PopoverController::presentPopoverFromRect(const Rect& rect, const std::shared_ptr<ViewController>& presenter,
                                               bool animated) {
  // Without a presenter or content, nothing is presented and the rectangle is kept as before.
  if (!presenter || !content_) return;
  fromRect_ = rect;
  presenter->presentViewController(content_, animated);
  presented_ = true;
}

void PopoverController::dismissPopoverAnimated(bool animated) {
  if (!isPopoverVisible()) return;
  presented_ = false;
  content_->dismissViewController(animated);
}

bool PopoverController::isPopoverVisible() const {
  // A dismissal made elsewhere clears the presenting link, so the popover then reads as not
  // visible even though the flag is still set.
  return presented_ && content_ && content_->presentingViewController() != nullptr;
}

}  // namespace kit
