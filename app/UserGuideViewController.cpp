/*
 * Lays the guide images side by side, one page each, in a paging scroll view the size of the view.
 * A clear button on top dismisses the guide.
 */
#include "app/UserGuideViewController.h"

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

namespace shop {

UserGuideViewController::UserGuideViewController(std::vector<std::string> arrayGuideImage)
    : arrayGuideImage_(std::move(arrayGuideImage)) {}

void UserGuideViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  const kit::Rect page = view()->frame();
  // The content is count pages wide; for example, three images on a 320-point page give 960
  // points.
  const auto count = static_cast<double>(arrayGuideImage_.size());
  scrollGuideContent_ = std::make_shared<kit::ScrollView>(page);
  scrollGuideContent_->setIdentifier("scrollGuideContent");
  scrollGuideContent_->setPagingEnabled(true);
  scrollGuideContent_->setShowsHorizontalScrollIndicator(false);
  scrollGuideContent_->setShowsVerticalScrollIndicator(false);
  scrollGuideContent_->setContentSize({page.width() * count, page.height()});
  view()->addSubview(scrollGuideContent_);

  for (std::size_t i = 0; i < arrayGuideImage_.size(); ++i) {
    auto image = std::make_shared<kit::ImageView>(
        kit::Rect{static_cast<double>(i) * page.width(), 0, page.width(), scrollGuideContent_->frame().height()});
    image->setImage(kit::Image::named(arrayGuideImage_[i]));
    scrollGuideContent_->addSubview(image);
  }

  // Placed for a 320-point-wide screen: on its last page it covers the lower left half.
  auto moveOut = std::make_shared<kit::Button>(
      kit::Rect{320 * (count - 1), page.height() / 2, page.width() / 2, page.height()}, kit::ButtonType::Custom);
  moveOut->setIdentifier("actionMoveOut");
  moveOut->setBackgroundColor(kit::Color::clear());
  // The handler holds the controller weakly, so the button, which the view tree owns, does not
  // keep its controller alive. Once the controller is gone, a tap does nothing.
  moveOut->addTarget(this, "actionMoveOut", [weak = weak_from_this()](kit::Control&) {
    if (auto self = std::static_pointer_cast<UserGuideViewController>(weak.lock())) self->actionMoveOut();
  });
  scrollGuideContent_->addSubview(moveOut);
}

void UserGuideViewController::actionMoveOut() {
  // The dismissal is animated, and it undoes the presentation made by goForwardToUserGuide.
  dismissViewController(true);
}

}  // namespace shop
