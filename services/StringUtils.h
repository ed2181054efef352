#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace shop::string_utils {

// How containsString compares.
enum class SearchOptions : unsigned { None = 0, CaseInsensitive = 1u << 0 };

// The text as an address; none when it holds a character an address cannot (a blank, a non-ASCII character, a
// stray percent sign).
std::optional<std::string> url(std::string_view text);

// Whether the other text occurs in the text, ignoring case.
bool containsString(std::string_view text, std::string_view other);
// Whether the other text occurs in the text under the options (case folded by Unicode's rules when asked).
bool containsString(std::string_view text, std::string_view other, SearchOptions options);

// The size the text takes as a label of any number of lines in the font, wrapped to the bound's width and
// cut at its height.
kit::Size tti_sizeWithFont(std::string_view text, const kit::Font& font, kit::Size constrainedToSize);

}  // namespace shop::string_utils
