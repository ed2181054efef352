#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text operations the app adds: a whole-number test and the decoding of the server's failure texts.
namespace shop::string_tools {

// One whole number, white space around it aside: an optional sign, then ASCII digits. Any size.
bool isInt(std::string_view text);

// Decodes \Uxxxx (or \uxxxx) and the other backslash escapes of a text; none when it does not decode.
std::optional<std::string> replaceUnicode(std::string_view text);

// The value of a "key = value" piece of a failure text, decoded, without blanks, line breaks, parentheses and
// double quotes; none when it does not decode.
std::optional<std::string> replaceString(std::string_view piece);

}  // namespace shop::string_tools
