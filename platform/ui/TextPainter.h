#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAlignment.h"

namespace kit {

// Draws text with a real font (pango over cairo, the CJK font that scripts/deps installs) into boxes that the
// fixed text metric laid out: the lines break where TextMeasure broke them, each line is fitted into the box's
// width (squeezed a little when it runs just over, cut with an ellipsis when it runs far over), and lines
// beyond the box's height or the line limit are dropped, the last one shown ending in an ellipsis.
class TextPainter {
 public:
  // The colour of the UTF-16 unit at an index of the whole text.
  using ColorAt = std::function<Color(std::size_t index)>;

  struct Block {
    std::string text;
    // Pieces of text, in order, as TextMeasure::lines broke it.
    std::vector<std::string> lines;
    Font font;
    TextAlignment alignment = TextAlignment::Left;
    ColorAt colorAt;
    // 0: as many as the box holds.
    int maxLines = 0;
  };

  // The text broken at its line breaks and at width (<= 0: only at line breaks), in one colour.
  static Block plain(std::string_view text, const Font& font, Color color,
                     TextAlignment alignment = TextAlignment::Left, double width = 0);

  // cr's user space is in points.
  static void draw(cairo_t* cr, const Block& block, const Rect& box,
                   VerticalAlignment vertical = VerticalAlignment::Center);

  // The font family asked of fontconfig; it falls back per character for what the family lacks.
  static constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
  // How far over its box a line may run before it is cut rather than squeezed.
  static constexpr double kSqueezeLimit = 1.15;
};

}  // namespace kit
