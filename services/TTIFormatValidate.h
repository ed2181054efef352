#pragma once

#include <cstddef>
#include <string_view>

namespace kit {
class TextField;
}

namespace shop {

// The input checks of the account screens. Patterns are ICU patterns matched against the whole text.
class TTIFormatValidate {
 public:
  static bool isValidateMobilePhone(std::string_view text);
  static bool isValidateEmail(std::string_view text);
  // The field's text, trimmed of white space, passes the check above.
  static bool isValidateMobilePhoneTextFiled(const kit::TextField& field);
  static bool isValidateEmailTextFiled(const kit::TextField& field);
  static bool isValidateNumber(std::string_view text);
  static bool isValidateTelephone(std::string_view text);
  // The field's trimmed text is not empty and 0 to 16 UTF-16 units long.
  static bool isTextFiledValidate(const kit::TextField& field);
  static bool isTextFiledValidate(const kit::TextField& field, std::size_t minLenght, std::size_t maxLenght);
  static bool validateIDCardNumber(std::string_view text);
  static bool validateNickname(std::string_view text);
  static bool validatePassword(std::string_view text);
  static bool validatefloatString(std::string_view text);
};

}  // namespace shop
