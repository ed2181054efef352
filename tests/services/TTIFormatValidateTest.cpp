/*
 * Table-driven checks of the TTIFormatValidate text validators, plus ICSessionHelper's email
 * check, whose domain rule differs. expectTable runs one validator over every row and labels a
 * mismatch with the quoted input, so a failing row names itself. The mobile and email rows show
 * that leading or trailing whitespace, including a final newline, is not trimmed.
 */
#include "services/TTIFormatValidate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/ICSessionHelper.h"

namespace shop {
namespace {

// One row: the input and whether the validator must accept it.
struct Case {
  std::string text;
  bool valid;
};

// Takes the validator as a std::function, so any callable taking std::string_view fits, whether a
// TTIFormatValidate member or the session helper's check.
void expectTable(const std::function<bool(std::string_view)>& check, const std::vector<Case>& cases) {
  for (const auto& [text, valid] : cases) EXPECT_EQ(check(text), valid) << '"' << text << '"';
}

// Requires exactly eleven ASCII digits starting with 1. A trailing newline is refused too, so the
// match is anchored at the true end of the text.
TEST(TTIFormatValidate, MobilePhoneIsElevenDigitsStartingWithOne) {
  expectTable(TTIFormatValidate::isValidateMobilePhone, {{"13800138000", true},
                                                         {"19999999999", true},
                                                         {"138001380001", false},
                                                         {"1380013800", false},
                                                         {" 13800138000", false},
                                                         {"13800138000\n", false},
                                                         {"23800138000", false},
                                                         {"1380013800a", false},
                                                         {"", false}});
}

// The last label needs two to four letters, so info passes but museum and a one-letter label fail.
// The domain allows hyphens but not underscores, and a non-empty local part and a dot in the
// domain are required.
TEST(TTIFormatValidate, EmailWantsATopLevelDomainOfTwoToFourLettersAndNoUnderscoreInTheDomain) {
  expectTable(TTIFormatValidate::isValidateEmail, {{"a.b+c@mail.example.com", true},
                                                   {"user@my-host.cn", true},
                                                   {"user@host.info", true},
                                                   {"user@host.c", false},
                                                   {"user@host.museum", false},
                                                   {"user@my_host.com", false},
                                                   {"user@host", false},
                                                   {"@host.com", false},
                                                   {"user@host.com ", false}});
}

// Reverses the separator rule: underscores in the domain pass and hyphens fail, while a one-letter
// top level is still refused.
TEST(TTIFormatValidate, SessionEmailCheckTakesUnderscoresButNoHyphensInTheDomain) {
  expectTable(
      ICSessionHelper::stringCheckEmail,
      {{"user@my_host.com", true}, {"user@host.com", true}, {"user@my-host.com", false}, {"user@host.c", false}});
}

// Both accept empty text. Numbers take ASCII digits only, with no sign. Telephones take digits,
// plus and hyphen, but no space or letter.
TEST(TTIFormatValidate, NumbersAndTelephones) {
  expectTable(TTIFormatValidate::isValidateNumber, {{"", true}, {"0123", true}, {"12a", false}, {"-1", false}});
  expectTable(TTIFormatValidate::isValidateTelephone,
              {{"", true}, {"+86-10-1234", true}, {"010 1234", false}, {"12x", false}});
}

// Takes four to eight common CJK ideographs; a Latin letter or full-width Latin letters are
// refused.
TEST(TTIFormatValidate, NicknameIsFourToEightCommonIdeographs) {
  expectTable(TTIFormatValidate::validateNickname, {{"张三李四", true},
                                                    {"一二三四五六七八", true},
                                                    {"张三李", false},
                                                    {"一二三四五六七八九", false},
                                                    {"张三李s", false},
                                                    {"ＡＢＣＤ", false}});
}

// Takes six to twenty ASCII letters or digits; a space or Chinese characters fail the whole text.
TEST(TTIFormatValidate, PasswordIsSixToTwentyAsciiLettersAndDigits) {
  expectTable(TTIFormatValidate::validatePassword, {{"abc123", true},
                                                    {"A1234567890123456789", true},
                                                    {"abc12", false},
                                                    {"A12345678901234567890", false},
                                                    {"abc 123", false},
                                                    {"密码abc123", false}});
}

// Requires digits and points with a digit at each end. Consecutive points pass, a comma does not,
// and empty text fails.
TEST(TTIFormatValidate, FloatStringIsDigitsAndPointsNotAtEitherEnd) {
  expectTable(TTIFormatValidate::validatefloatString,
              {{"1.5", true}, {"10", true}, {"1..2", true}, {".5", false}, {"5.", false}, {"", false}, {"1,5", false}});
}

// Requires seventeen ASCII digits and then a check character, with X accepted in either case. The
// check character must agree with the first seventeen digits: ...0014 passes, but changing only
// its last digit to 5 fails. A sign, a blank, or a full-width digit in place of an ASCII one is
// refused, as is a wrong length.
TEST(TTIFormatValidate, IdCardNumberNeedsSeventeenAsciiDigitsAndTheCheckCharacter) {
  expectTable(TTIFormatValidate::validateIDCardNumber, {{"11010519491231002X", true},
                                                        {"11010519491231002x", true},
                                                        {"440524188001010014", true},
                                                        {"440524188001010015", false},
                                                        {"11010519491231002", false},
                                                        {"11010519491231002XX", false},
                                                        {"+1010519491231002X", false},
                                                        {" 1010519491231002X", false},
                                                        {"1101051949123100２X", false}});
}

}  // namespace
}  // namespace shop
