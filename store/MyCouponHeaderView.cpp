/*
 * Builds the coupon list's header in code: a white code field inset 10 points on each side of a
 * 320-wide view that resizes with its width (10 + 300 + 10). The builder is registered under
 * kNibName.
 */
#include "store/MyCouponHeaderView.h"

#include "platform/ui/Nib.h"
#include "platform/ui/TextField.h"

namespace shop {

kit::Nib::Objects MyCouponHeaderView::build() {
  auto header = std::make_shared<MyCouponHeaderView>();
  header->setFrame({0, 0, 320, 50});
  header->setAutoresizingMask(kit::Autoresize::Width);
  auto field = std::make_shared<kit::TextField>(kit::Rect{10, 8, 300, 34});
  field->setAutoresizingMask(kit::Autoresize::Width);
  field->setBackgroundColor(kit::Color::white());
  field->setPlaceholder("请输入优惠码");
  field->setFont(kit::Font::system(14));
  header->addSubview(field);
  header->setTextConpon(std::move(field));
  return {std::move(header)};
}

void MyCouponHeaderView::registerInterfaceFile() {
  kit::Nib::add(kNibName, [](const std::any&) { return build(); });
}

void MyCouponHeaderView::awakeFromNib() {
  kit::View::awakeFromNib();
  // Dereferences textConpon_, so setTextConpon must have run first, as build does.
  textConpon_->setIdentifier("textConpon");
  // A text inset.
  textConpon_->setLeftView(std::make_shared<kit::View>(kit::Rect{0, 0, 7, textConpon_->frame().height()}));
  // The 7-point-wide left view, as tall as the field (34 points from build), is always shown, so
  // the inset holds while the field is empty or being edited.
  textConpon_->setLeftViewMode(kit::ViewMode::Always);
}

}  // namespace shop
