/*
 * Draws a row of round page dots inside the control. setPageNum throws away every subview and
 * builds the dots anew, none of them current. setDotRadius and setDotCurrentColor rebuild with the
 * stored count, so they also clear the highlighted page. setCurrentPage only recolours the dots
 * that exist.
 */
#include "ui/ICPageControl.h"

namespace shop {

namespace {
constexpr double kOtherAlpha = 0.6;
}  // namespace

ICPageControl::ICPageControl(const kit::Rect& frame, const kit::Color& currentColor, const kit::Color& tintColor)
    : kit::View(frame), current_(currentColor), tint_(tintColor) {
  setBackgroundColor(kit::Color::clear());
}

void ICPageControl::setPageNum(int n) {
  // The copy lets each view leave its superview without changing the list being walked.
  const auto old = subviews();
  for (const auto& subview : old) subview->removeFromSuperview();
  array_.clear();
  pageNum_ = n;
  const double width = frame().width();
  const double height = frame().height();
  for (int i = 0; i < n; ++i) {
    auto dot = std::make_shared<kit::View>(
        kit::Rect{(i + 1) * width / (n + 1) - dotWidth_ / 2, (height - dotHeight_) / 2, dotWidth_, dotHeight_});
    dot->setClipsToBounds(true);
    dot->layer().borderWidth = 0;
    dot->layer().borderColor = kit::Color::clear();
    dot->layer().cornerRadius = dotHeight_ / 2;
    dot->setAlpha(kOtherAlpha);
    dot->setBackgroundColor(tint_);
    array_.push_back(dot);
    addSubview(dot);
  }
}

void ICPageControl::setCurrentPage(int page) {
  for (int i = 0; i < static_cast<int>(array_.size()); ++i) {
    array_[i]->setBackgroundColor(i == page ? current_ : tint_);
    array_[i]->setAlpha(i == page ? 1.0 : kOtherAlpha);
  }
}

void ICPageControl::setDotRadius(double radius) {
  // Width and height stay equal, so the corner radius keeps each dot round.
  dotWidth_ = dotHeight_ = 2 * radius;
  setPageNum(pageNum_);
}

void ICPageControl::setDotCurrentColor(const kit::Color& currentColor, const kit::Color& tintColor) {
  current_ = currentColor;
  tint_ = tintColor;
  setPageNum(pageNum_);
}

}  // namespace shop
