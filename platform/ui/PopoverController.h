#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace kit {

class ViewController;

// A tablet's popover: a content screen shown from a rectangle of another screen's view. The kit shows the content
// as that screen's modal, keeping the rectangle it was shown from.
class PopoverController {
 public:
  explicit PopoverController(std::shared_ptr<ViewController> content) : content_(std::move(content)) {}

  const std::shared_ptr<ViewController>& contentViewController() const { return content_; }
  void presentPopoverFromRect(const Rect& rect, const std::shared_ptr<ViewController>& presenter, bool animated);
  void dismissPopoverAnimated(bool animated);
  bool isPopoverVisible() const;
  const Rect& presentedFromRect() const { return fromRect_; }

 private:
  std::shared_ptr<ViewController> content_;
  Rect fromRect_;
  bool presented_ = false;
};

}  // namespace kit
