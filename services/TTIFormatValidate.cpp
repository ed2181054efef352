/*
 * Checks user input on the account screens. The field variants trim the field's text and refuse an
 * empty result before handing it to the text variants. The text variants test their input against
 * a pattern through wholeTextMatches or, for ID card numbers, recompute the check character from
 * the first seventeen digits.
 */
#include "services/TTIFormatValidate.h"

#include <array>

#include "platform/core/Text.h"
#include "platform/ui/TextField.h"
#include "services/WholeTextMatch.h"

namespace shop {

namespace {

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// GB 11643-1999 (ISO 7064 MOD 11-2) over the first seventeen digits.
char idCardCheckCharacter(std::string_view digits) {
  constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  constexpr std::string_view kCheckCharacters = "10X98765432";
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += (digits[i] - '0') * kWeights[i];
  // The remainder of the weighted sum picks the character. Seventeen zero digits sum to 0 and give
  // '1'; a remainder of 2 gives 'X'.
  return kCheckCharacters[sum % 11];
}

}  // namespace

bool TTIFormatValidate::isValidateMobilePhoneTextFiled(const kit::TextField& field) {
  const std::string trimmed = kit::text::trim(field.text());
  return !trimmed.empty() && isValidateMobilePhone(trimmed);
}

bool TTIFormatValidate::isValidateEmailTextFiled(const kit::TextField& field) {
  const std::string trimmed = kit::text::trim(field.text());
  return !trimmed.empty() && isValidateEmail(trimmed);
}

bool TTIFormatValidate::isTextFiledValidate(const kit::TextField& field) {
  return isTextFiledValidate(field, 0, 16);
}

bool TTIFormatValidate::isTextFiledValidate(const kit::TextField& field, std::size_t minLenght, std::size_t maxLenght) {
  // Length counts UTF-16 units, so a character outside the Basic Multilingual Plane counts twice.
  // The length > 0 test refuses an all-blank field even when minLenght is 0.
  const std::size_t length = kit::text::utf16Length(kit::text::trim(field.text()));
  return length > 0 && length >= minLenght && length <= maxLenght;
}

bool TTIFormatValidate::isValidateMobilePhone(std::string_view text) {
  return wholeTextMatches(R"((1)\d{10})", text);
}

bool TTIFormatValidate::isValidateEmail(std::string_view text) {
  return wholeTextMatches(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})", text);
}

bool TTIFormatValidate::isValidateNumber(std::string_view text) {
  return wholeTextMatches("[0-9]*", text);
}

bool TTIFormatValidate::isValidateTelephone(std::string_view text) {
  return wholeTextMatches(R"(^[\d+-]*$)", text);
}

// Seventeen ASCII digits and the check character; a sign or blanks among the digits are refused.
bool TTIFormatValidate::validateIDCardNumber(std::string_view text) {
  // Size counts bytes, so any multi-byte character makes either this size test or the digit test
  // below fail.
  if (text.size() != 18) return false;
  const std::string_view digits = text.substr(0, 17);
  for (char c : digits) {
    if (!isAsciiDigit(c)) return false;
  }
  char last = text[17];
  // This lets a lower-case check character compare equal to the table's 'X'.
  if (last == 'x') last = 'X';
  return last == idCardCheckCharacter(digits);
}

bool TTIFormatValidate::validateNickname(std::string_view text) {
  return wholeTextMatches("^[一-龥]{4,8}$", text);
}

bool TTIFormatValidate::validatePassword(std::string_view text) {
  return wholeTextMatches("^[a-zA-Z0-9]{6,20}+$", text);
}

bool TTIFormatValidate::validatefloatString(std::string_view text) {
  // The pattern alone would let ".5" or "5." through, so leading and trailing points are refused
  // first; "3.5" passes both steps.
  if (text.starts_with('.') || text.ends_with('.')) return false;
  return wholeTextMatches("^[0-9.]+$", text);
}

}  // namespace shop
