#pragma once

#include <string>
#include <string_view>

namespace kit {

// The text a page shows, worked out from its HTML without running it: the head, scripts and styles are dropped,
// block elements and line-break tags start new lines, entities are decoded and runs of blanks become one space.
class HtmlText {
 public:
  static std::string innerText(std::string_view html);
};

}  // namespace kit
