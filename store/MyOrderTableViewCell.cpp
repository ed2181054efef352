/*
 * Builds the order row in code and fills it. build lays a white card in the content view, then
 * adds the order number and status labels, an empty container for game lines, three amount labels,
 * and the cancel and pay buttons, storing each through its setter. The masks let the container
 * stretch with the row's height while the amounts and buttons keep their distance from the bottom,
 * so a taller row for more games stays laid out. awakeFromNib clears the container and tags every
 * part. setCellContentWithOrderID writes the texts and maps the state key through a fixed table.
 */
#include "store/MyOrderTableViewCell.h"

#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "ui/PriceText.h"

namespace shop {

namespace {

const kit::Color kStatusColor = kit::Color::rgb(149, 149, 149);
const kit::Color kOrderBlue = kit::Color::rgb(60, 102, 183);

using kit::Autoresize;

// Built once, on first call. Its keys are order state values, including the in_checkout and
// completed keys the order list filters by.
const std::map<std::string, std::string>& statusTexts() {
  static const std::map<std::string, std::string> texts = {
      {"in_checkout", "未付款"}, {"completed", "已完成"}, {"canceled", "已取消"}, {"pending", "待定中"}};
  return texts;
}

// Adds the label to parent before returning it, so callers only keep the pointer. mask picks which
// edge or size follows the row.
std::shared_ptr<kit::Label> addRowLabel(kit::View& parent, const kit::Rect& frame, Autoresize mask, double size,
                                        const kit::Color& color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setAutoresizingMask(mask);
  label->setFont(kit::Font::system(size));
  label->setTextColor(color);
  parent.addSubview(label);
  return label;
}

// Held to the right and bottom, so in a row taller than 156 the buttons move down with the bottom
// edge.
std::shared_ptr<kit::Button> rowButton(kit::View& parent, const kit::Rect& frame, const std::string& title) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setAutoresizingMask(Autoresize::LeftMargin | Autoresize::TopMargin);
  button->setTitle(title);
  button->setTitleColor(kOrderBlue);
  button->titleLabel()->setFont(kit::Font::system(14));
  button->layer().borderWidth = 1;
  button->layer().borderColor = kOrderBlue;
  button->layer().cornerRadius = 4;
  parent.addSubview(button);
  return button;
}

}  // namespace

// The row of an order with one game in the 320-point design; the table gives it its width and height, the game
// area taking what the height adds.
const kit::Rect MyOrderTableViewCell::kNibFrame{0, 0, 320, 156};

kit::Nib::Objects MyOrderTableViewCell::build() {
  auto cell = std::make_shared<MyOrderTableViewCell>();
  // Every part goes into the content view, not into card. The card is behind them only because it
  // is added first.
  auto& content = *cell->contentView();
  // Insets of 8 at the sides (8 + 304 + 8 = 320) and 3 at top and bottom (3 + 150 + 3 = 156).
  auto card = std::make_shared<kit::View>(kit::Rect{8, 3, 304, 150});
  card->setAutoresizingMask(Autoresize::Width | Autoresize::Height);
  card->setBackgroundColor(kit::Color::white());
  content.addSubview(card);

  const kit::Color dark = kit::Color::rgb(75, 76, 78);
  cell->setLabelOrderID(addRowLabel(content, {16, 8, 200, 20}, Autoresize::Width, 14, dark));
  cell->setLabelStatus(addRowLabel(content, {224, 8, 80, 20}, Autoresize::LeftMargin, 14, kStatusColor));
  cell->labelStatus()->setTextAlignment(kit::TextAlignment::Right);

  // Width and Height let it take what the row adds over 156. A two-game row of 192 gives it 36 +
  // 36 = 72 points, room for two 36-point lines.
  auto container = std::make_shared<kit::View>(kit::Rect{16, 36, 288, 36});
  container->setAutoresizingMask(Autoresize::Width | Autoresize::Height);
  content.addSubview(container);
  cell->setViewContainer(std::move(container));

  // TopMargin keeps these amounts at their distance from the bottom as the container grows above
  // them.
  cell->setLabelAllPrice(addRowLabel(content, {16, 78, 160, 18}, Autoresize::TopMargin, 12, dark));
  cell->setLabelCouponPrice(addRowLabel(content, {16, 98, 160, 18}, Autoresize::TopMargin, 12, dark));
  cell->setLabelShouldPrice(addRowLabel(content, {184, 78, 120, 24}, Autoresize::TopMargin | Autoresize::LeftMargin, 18,
                                        kit::Color::rgb(234, 103, 68)));
  cell->labelShouldPrice()->setTextAlignment(kit::TextAlignment::Right);
  cell->setButtonCancle(rowButton(content, {164, 118, 66, 30}, "取消订单"));
  cell->setButtonPay(rowButton(content, {238, 118, 66, 30}, "去付款"));
  return {std::move(cell)};
}

void MyOrderTableViewCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return build(); }, kNibName);
}

MyOrderTableViewCell::MyOrderTableViewCell() : kit::TableViewCell(kNibFrame, kNibName) {}

void MyOrderTableViewCell::awakeFromNib() {
  kit::TableViewCell::awakeFromNib();
  // Clear, so the white card behind shows through the game lines.
  viewContainer_->setBackgroundColor(kit::Color::clear());
  viewContainer_->setIdentifier("viewContainer");
  buttonPay_->setIdentifier("buttonPay");
  buttonCancle_->setIdentifier("buttonCancle");
  labelOrderID_->setIdentifier("labelOrderID");
  labelStatus_->setIdentifier("labelStatus");
  labelAllPrice_->setIdentifier("labelAllPrice");
  labelCouponPrice_->setIdentifier("labelCouponPrice");
  labelShouldPrice_->setIdentifier("labelShouldPrice");
}

void MyOrderTableViewCell::setCellContentWithOrderID(const Text& orderID, const Text& status, const Text& allPrice,
                                                     const std::string& couponPrice, const Text& shouldPrice) {
  labelOrderID_->setText("订单号:" + orderID.value_or(""));
  labelAllPrice_->setText("商品金额:" + PriceText::price(allPrice));
  // The minus sign is fixed text. The caller passes "0" when there is no discount, which shows as
  // a minus zero amount.
  labelCouponPrice_->setText("优惠券:-" + PriceText::price(couponPrice));
  labelShouldPrice_->setText(PriceText::price(shouldPrice));
  // A missing state looks up an empty key, which the table lacks, so the label is blank, like any
  // unknown state.
  const auto named = statusTexts().find(status.value_or(""));
  labelStatus_->setText(named == statusTexts().end() ? "" : named->second);
  labelStatus_->setTextColor(kStatusColor);
}

}  // namespace shop
