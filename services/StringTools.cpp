/*
 * Checks for a signed whole number and decodes escaped server texts by quoting them and handing
 * them to the OpenStep string parser, which does the unescaping.
 */
#include "services/StringTools.h"

#include <algorithm>

#include "platform/core/OpenStepText.h"
#include "platform/core/Text.h"

namespace shop::string_tools {

namespace {

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains from (a quote
  // becoming backslash-quote) is not replaced again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

bool isInt(std::string_view text) {
  const std::string trimmed = kit::text::trim(text);
  std::string_view number = trimmed;
  if (number.starts_with('+') || number.starts_with('-')) number.remove_prefix(1);
  // "+" alone and "" are not numbers, since the sign must be followed by digits.
  return !number.empty() && std::all_of(number.begin(), number.end(), isAsciiDigit);
}

std::optional<std::string> replaceUnicode(std::string_view text) {
  std::string quoted = replaceAll(std::string(text), "\\u", "\\U");
  quoted = "\"" + replaceAll(std::move(quoted), "\"", "\\\"") + "\"";
  auto decoded = kit::openstep::parseQuotedString(quoted);
  if (!decoded) return std::nullopt;
  return replaceAll(std::move(*decoded), "\\r\\n", "\n");
}

std::optional<std::string> replaceString(std::string_view piece) {
  const auto equals = piece.rfind('=');
  // Only the text after the last '=' is decoded: `msg = "x"` gives ` "x"`, which loses its blank
  // and quotes to become x.
  auto value = replaceUnicode(equals == std::string_view::npos ? piece : piece.substr(equals + 1));
  if (!value) return std::nullopt;
  std::erase_if(*value, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '(' || c == ')' || c == '"'; });
  return value;
}

}  // namespace shop::string_tools
