/*
 * Builds the failure line by scanning the ';'-separated pieces of the message for its name part
 * and its message part.
 */
#include "services/FieldErrorText.h"

#include <string_view>

#include "services/StringTools.h"

namespace shop {

std::string FieldErrorText(const std::optional<std::string>& message) {
  if (!message) return {};
  std::optional<std::string> name;
  std::optional<std::string> text;
  std::string_view rest = *message;
  // Every piece is scanned. A later matching piece overwrites an earlier one, and a piece holding
  // both words sets both.
  while (true) {
    const auto end = rest.find(';');
    const std::string_view piece = rest.substr(0, end);
    if (piece.find("message") != std::string_view::npos) text = string_tools::replaceString(piece).value_or("");
    if (piece.find("human_name") != std::string_view::npos) name = string_tools::replaceString(piece).value_or("");
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (!name && !text) return *message;
  return name.value_or("") + text.value_or("");
}

}  // namespace shop
