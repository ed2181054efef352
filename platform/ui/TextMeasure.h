#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace kit {

// A made-up but fixed font metric, so that layouts come out the same on every machine:
// a wide character (CJK, full-width forms) is as wide as the font size, a blank 0.3 of it, any other
// character 0.55 of it; bold text is as wide as plain. A line is 1.2 times the font size high.
// Text breaks at explicit line breaks, then at blanks and around wide characters; a word longer than
// the line breaks between characters.
class TextMeasure {
 public:
  static double characterWidth(char32_t c, const Font& font);
  static double lineHeight(const Font& font) { return font.size * 1.2; }

  // The width of the text on one line (the widest line when it holds line breaks); 0 for no text.
  static double width(std::string_view text, const Font& font);
  // The text broken into lines no wider than width; width <= 0 breaks only at line breaks. No text gives no line.
  static std::vector<std::string> lines(std::string_view text, const Font& font, double width);
  // The extent of the text laid out in a box of the given width (<= 0: unbounded), at most maxLines lines
  // (0: any number): the widest line and the height of the lines. Empty text measures 0 x 0.
  static Size boundingSize(std::string_view text, const Font& font, double width, int maxLines = 0);
};

}  // namespace kit
