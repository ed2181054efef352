/*
 * Checks the validators that read a text control instead of a string:
 * ICSessionHelper::stringCheckMobile, the TTIFormatValidate field variants, and
 * string_utils::tti_sizeWithFont. fieldWith builds a text field holding the given text.
 * stringCheckMobile writes the trimmed text back into text fields and text views, whether or not
 * the check passes, and leaves labels untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TextView.h"
#include "services/ICSessionHelper.h"
#include "services/StringUtils.h"
#include "services/TTIFormatValidate.h"

namespace shop {
namespace {

// Views live in shared pointers; the field lasts until the end of the full expression that checks it.
std::shared_ptr<kit::TextField> fieldWith(std::string text) {
  auto field = std::make_shared<kit::TextField>();
  field->setText(std::move(text));
  return field;
}

// The check trims blanks, tabs and newlines, writes the result back into the control, and judges
// that. The text-view case shows that an eleven-digit number starting with 2 passes here, unlike
// TTIFormatValidate's mobile rule. The too-long case shows that the write-back happens even when
// the check fails.
TEST(TextControlChecks, MobileCheckTrimsTheControlsOwnText) {
  const auto field = fieldWith(" \t13800138000\n ");
  EXPECT_TRUE(ICSessionHelper::stringCheckMobile(*field));
  EXPECT_EQ(field->text(), "13800138000");

  const auto textView = std::make_shared<kit::TextView>();
  textView->setText("\n23800138000 ");
  EXPECT_TRUE(ICSessionHelper::stringCheckMobile(*textView));
  EXPECT_EQ(textView->text(), "23800138000");

  const auto tooLong = fieldWith(" 138001380001 ");
  EXPECT_FALSE(ICSessionHelper::stringCheckMobile(*tooLong));
  EXPECT_EQ(tooLong->text(), "138001380001");
}

// A label is refused, and its text, surrounding blanks included, stays as it was.
TEST(TextControlChecks, MobileCheckRefusesOtherViewsWithoutTouchingThem) {
  const auto label = std::make_shared<kit::Label>();
  label->setText(" 13800138000 ");
  EXPECT_FALSE(ICSessionHelper::stringCheckMobile(*label));
  EXPECT_EQ(label->text(), " 13800138000 ");
}

// Each field validator judges the trimmed text, so blank-only text fails. By default
// isTextFiledValidate takes up to sixteen characters, counted as characters rather than bytes, so
// a ten-character Chinese name inside blanks passes and seventeen digits fail. The last two calls
// pass explicit bounds: 2 to 2 accepts two characters, and 2 to 4 refuses one.
TEST(TextControlChecks, FieldValidatorsCheckTheTrimmedText) {
  EXPECT_TRUE(TTIFormatValidate::isValidateMobilePhoneTextFiled(*fieldWith(" 13800138000\n")));
  EXPECT_FALSE(TTIFormatValidate::isValidateMobilePhoneTextFiled(*fieldWith("  ")));
  EXPECT_TRUE(TTIFormatValidate::isValidateEmailTextFiled(*fieldWith(" a@b.cn ")));
  EXPECT_FALSE(TTIFormatValidate::isValidateEmailTextFiled(*fieldWith("a@b")));

  EXPECT_TRUE(TTIFormatValidate::isTextFiledValidate(*fieldWith(" 十六个字符以内的名字 ")));
  EXPECT_TRUE(TTIFormatValidate::isTextFiledValidate(*fieldWith("1234567890123456")));
  EXPECT_FALSE(TTIFormatValidate::isTextFiledValidate(*fieldWith("12345678901234567")));
  EXPECT_FALSE(TTIFormatValidate::isTextFiledValidate(*fieldWith(" \n ")));
  EXPECT_TRUE(TTIFormatValidate::isTextFiledValidate(*fieldWith("密码"), 2, 2));
  EXPECT_FALSE(TTIFormatValidate::isTextFiledValidate(*fieldWith("密"), 2, 4));
}

TEST(TextControlChecks, MeasuredSizeWrapsToTheBoundAndStopsAtItsHeight) {
  const kit::Font font = kit::Font::system(10);
  EXPECT_EQ(string_utils::tti_sizeWithFont("一二三四五", font, {100, 100}), (kit::Size{50, 12}));
  EXPECT_EQ(string_utils::tti_sizeWithFont("一二三四五", font, {20, 100}), (kit::Size{20, 36}));
  EXPECT_EQ(string_utils::tti_sizeWithFont("一二三四五", font, {20, 30}), (kit::Size{20, 30}));
  EXPECT_EQ(string_utils::tti_sizeWithFont("", font, {20, 30}), (kit::Size{0, 0}));
}

}  // namespace
}  // namespace shop
