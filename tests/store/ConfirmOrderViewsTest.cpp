/*
 * Checks the confirm-order screen's three nib-loaded views on their own: the item cell, the order
 * footer with its payment and coupon controls, and the pay bar. Each test starts from a footer and
 * a pay bar that SetUp loads fresh. It then drives them through their setters and taps. Where a
 * callback is installed, it appends every reported code to codes, and the test compares those
 * codes and the visible labels, colours and layer settings with what the views should show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextField.h"
#include "store/ConfirmBottomView.h"
#include "store/ConfirmOrderBottomView.h"
#include "store/ConfirmOrderCell.h"
#include "ui/ICLineLabel.h"

namespace shop {
namespace {

// Shared by both payment buttons: it is the WeChat button's normal title colour and the fill of
// whichever button is chosen.
const kit::Color kWeChatGreen = kit::Color::rgb(78, 188, 156);

class ConfirmOrderViews : public ::testing::Test {
 protected:
  // The three interface files are registered before either load below, because the loads look the
  // views up by their nib names.
  void SetUp() override {
    ConfirmOrderBottomView::registerInterfaceFile();
    ConfirmBottomView::registerInterfaceFile();
    ConfirmOrderCell::registerInterfaceFile();
    footer = kit::Nib::loadFirst<ConfirmOrderBottomView>(ConfirmOrderBottomView::kNibName);
    payBar = kit::Nib::loadFirst<ConfirmBottomView>(ConfirmBottomView::kNibName);
  }

  std::shared_ptr<ConfirmOrderBottomView> footer;
  std::shared_ptr<ConfirmBottomView> payBar;
  // Codes in the order the views reported them, so a test can check both which buttons answered
  // and in what sequence.
  std::vector<int> codes;
};

TEST_F(ConfirmOrderViews, CellShowsTheNameAndThePriceBehindTheYenSign) {
  auto cell = kit::Nib::loadFirst<ConfirmOrderCell>(ConfirmOrderCell::kNibName);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "ConfirmOrderCell");
  // The name is shown as given, and the price gets a "¥" in front, so "49.5" becomes "¥49.5".
  cell->setCellContentWithName("星海远征", "49.5");
  EXPECT_EQ(cell->labelName()->text(), "星海远征");
  EXPECT_EQ(cell->labelPrice()->text(), "¥49.5");
  // The cell form used here sets no old price, so that label stays empty.
  EXPECT_EQ(cell->labelOldPrice()->text(), "");
}

TEST_F(ConfirmOrderViews, FooterShowsOneOutlinedWeChatButtonThatTakesNoTouch) {
  const auto& weChat = *footer->buttonWX();
  EXPECT_FALSE(weChat.isHidden());
  EXPECT_FALSE(weChat.isUserInteractionEnabled());
  EXPECT_EQ(weChat.titleColor(kit::ControlState::Normal), kWeChatGreen);
  EXPECT_EQ(weChat.titleColor(kit::ControlState::Selected), kit::Color::white());
  EXPECT_EQ(weChat.layer().borderWidth, 1);
  // A pill shape: the corner radius is half the frame height, so a 40-point-high button would have
  // a radius of 20.
  EXPECT_EQ(weChat.layer().cornerRadius, weChat.frame().height() / 2);
  EXPECT_TRUE(footer->buttonZFB()->isHidden());
}

TEST_F(ConfirmOrderViews, ChoosingAPaymentButtonAnswersFirstThenFillsItAndOutlinesTheOther) {
  footer->setOrderContentWithGoodsPrice("¥90", "-¥0", "0", [this](int code) {
    codes.push_back(code);
    // This runs inside the callback, so it proves the code is reported before the button is marked
    // selected.
    EXPECT_FALSE(footer->buttonZFB()->isSelected());
  });
  footer->clickButtonZFB();
  EXPECT_EQ(codes, std::vector<int>{0});
  EXPECT_TRUE(footer->buttonZFB()->isSelected());
  // The chosen button is filled green and loses its border. The other button stays clear with its
  // 1-point outline.
  EXPECT_EQ(footer->buttonZFB()->backgroundColor(), kWeChatGreen);
  EXPECT_EQ(footer->buttonZFB()->layer().borderWidth, 0);
  EXPECT_FALSE(footer->buttonWX()->isSelected());
  EXPECT_EQ(footer->buttonWX()->layer().borderWidth, 1);
  EXPECT_EQ(footer->buttonWX()->backgroundColor(), kit::Color::clear());
}

TEST_F(ConfirmOrderViews, FooterButtonsSendTheirCodesAndKeepTheCallbackAcrossTheShortForm) {
  footer->setOrderContentWithGoodsPrice("¥90", "-¥0", "0", [this](int code) { codes.push_back(code); });
  // The three-argument form only replaces the texts. The callback from the call above must still
  // answer the taps below.
  footer->setOrderContentWithGoodsPrice("¥85", "-¥5", "0");
  footer->buttonSelectCoupon()->tap();
  footer->buttonSure()->tap();
  footer->buttonCancel()->tap();
  // Coupon, sure and cancel report 2, 3 and 4, in tap order.
  EXPECT_EQ(codes, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(footer->labelGoodsPrice()->text(), "¥85");
  EXPECT_EQ(footer->labelCouponPrice()->text(), "-¥5");
  // The coupon count "0" is placed inside the label's fixed text and not shown alone.
  EXPECT_EQ(footer->labelCouponNum()->text(), "优惠券:可用优惠券(0)");
}

TEST_F(ConfirmOrderViews, TapsBeforeACallbackIsInstalledDoNothing) {
  footer->buttonSure()->tap();
  payBar->buttonPay()->tap();
  // With no block installed, taps must neither fail nor leave a block behind.
  EXPECT_FALSE(footer->myClickButton());
  EXPECT_FALSE(payBar->myBlock());
}

TEST_F(ConfirmOrderViews, BoundCodeLocksTheFieldAndAnEmptyOneFreesIt) {
  // A non-empty code is bound, and binding it locks the field against editing. Setting the empty
  // string clears it and unlocks the field.
  footer->setCouponCode("SAVE5");
  EXPECT_EQ(footer->getCouponCode(), "SAVE5");
  EXPECT_FALSE(footer->fieldCoupon()->isUserInteractionEnabled());
  footer->setCouponCode("");
  EXPECT_EQ(footer->getCouponCode(), "");
  EXPECT_TRUE(footer->fieldCoupon()->isUserInteractionEnabled());
}

TEST_F(ConfirmOrderViews, PayButtonIsRoundAndAnswersZeroOnEveryTap) {
  EXPECT_EQ(payBar->buttonPay()->layer().cornerRadius, payBar->buttonPay()->frame().height() / 2);
  payBar->setPrice("¥90", [this](int code) { codes.push_back(code); });
  // As with the footer, the short form keeps the callback installed above. Only the price text
  // changes.
  payBar->setPrice("¥85");
  for (int i = 0; i < 3; ++i) payBar->buttonPay()->tap();
  // The pay button has one code, 0, and reports it on every tap with no debounce.
  EXPECT_EQ(codes, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(payBar->labelPrice()->text(), "¥85");
}

}  // namespace
}  // namespace shop
