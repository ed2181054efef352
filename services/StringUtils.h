#pragma once

#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace shop::string_utils {

// The size the text takes as a label of any number of lines in the font, wrapped to the bound's width and
// cut at its height.
kit::Size tti_sizeWithFont(std::string_view text, const kit::Font& font, kit::Size constrainedToSize);

}  // namespace shop::string_utils
