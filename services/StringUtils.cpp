#include "services/StringUtils.h"

#include <algorithm>

#include "platform/ui/TextMeasure.h"

namespace shop::string_utils {

kit::Size tti_sizeWithFont(std::string_view text, const kit::Font& font, kit::Size constrainedToSize) {
  const kit::Size size = kit::TextMeasure::boundingSize(text, font, constrainedToSize.width);
  return {size.width, std::min(size.height, constrainedToSize.height)};
}

}  // namespace shop::string_utils
