#include "platform/ui/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Text.h"
#include "platform/ui/TextMeasure.h"

namespace kit {
namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using FontDescription =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;
using FontOptions = std::unique_ptr<cairo_font_options_t, Deleter<cairo_font_options_t, cairo_font_options_destroy>>;

void unrefLayout(PangoLayout* layout) {
  g_object_unref(layout);
}
using Layout = std::unique_ptr<PangoLayout, Deleter<PangoLayout, unrefLayout>>;

FontDescription describe(const Font& font) {
  FontDescription description(pango_font_description_new());
  pango_font_description_set_family(description.get(), TextPainter::kFontFamily);
  pango_font_description_set_weight(description.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // Absolute: the size is in user-space units (points), whatever the resolution.
  pango_font_description_set_absolute_size(description.get(), font.size * PANGO_SCALE);
  return description;
}

// Unhinted metrics place glyphs the same at every scale.
void setFontOptions(PangoLayout* layout) {
  FontOptions options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options.get());
  pango_layout_context_changed(layout);
}

guint16 pangoChannel(std::uint8_t value) {
  return static_cast<guint16>(value * 257);
}

// Colour attributes for text that starts at the UTF-16 index `first` of the whole text.
PangoAttrList* colourRuns(std::string_view text, std::size_t first, const TextPainter::ColorAt& colorAt) {
  PangoAttrList* list = pango_attr_list_new();
  std::size_t index = first;
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* p = begin; p < end;) {
    const Color color = colorAt(index);
    const char* runStart = p;
    while (p < end && colorAt(index) == color) {
      const gunichar c = g_utf8_get_char_validated(p, end - p);
      index += c > 0xFFFF && c < 0x110000 ? 2 : 1;
      p = g_utf8_find_next_char(p, end);
      if (!p) p = end;
    }
    for (PangoAttribute* attribute :
         {pango_attr_foreground_new(pangoChannel(color.r), pangoChannel(color.g), pangoChannel(color.b)),
          pango_attr_foreground_alpha_new(std::max<guint16>(1, pangoChannel(color.a)))}) {
      attribute->start_index = static_cast<guint>(runStart - begin);
      attribute->end_index = static_cast<guint>(p - begin);
      pango_attr_list_insert(list, attribute);
    }
  }
  return list;
}

struct Line {
  std::string text;
  std::size_t firstUnit;  // of the whole text
  bool cut;               // the text goes on past it
};

// The lines on show, each with where it starts in the whole text. A cut line carries the rest of the text, so
// that it runs over and ends in an ellipsis.
std::vector<Line> shownLines(const TextPainter::Block& block, std::size_t count) {
  const std::string_view whole = block.text;
  std::vector<Line> shown;
  std::size_t byte = 0, unit = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto found = whole.find(block.lines[i], byte);
    const std::size_t start = found == std::string_view::npos ? byte : found;
    unit += text::utf16Length(whole.substr(byte, start - byte));
    byte = start;
    const bool cut = i + 1 == count && count < block.lines.size();
    std::string piece(cut ? whole.substr(start) : std::string_view(block.lines[i]));
    if (cut) std::replace(piece.begin(), piece.end(), '\n', ' ');
    shown.push_back({std::move(piece), unit, cut});
  }
  return shown;
}

double alignedX(TextAlignment alignment, const Rect& box, double width) {
  switch (alignment) {
    case TextAlignment::Left:
      return box.minX();
    case TextAlignment::Center:
      return box.midX() - width / 2;
    case TextAlignment::Right:
      return box.maxX() - width;
  }
  return box.minX();
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return PANGO_ALIGN_LEFT;
    case TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

void drawLine(cairo_t* cr, const TextPainter::Block& block, const Line& line, const Rect& box) {
  Layout layout(pango_cairo_create_layout(cr));
  setFontOptions(layout.get());
  auto description = describe(block.font);
  pango_layout_set_font_description(layout.get(), description.get());
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  pango_layout_set_text(layout.get(), line.text.data(), static_cast<int>(line.text.size()));
  PangoAttrList* attributes = colourRuns(line.text, line.firstUnit, block.colorAt);
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);

  int width = 0, height = 0;
  pango_layout_get_size(layout.get(), &width, &height);
  const double w = double(width) / PANGO_SCALE, h = double(height) / PANGO_SCALE;
  const double y = box.midY() - h / 2;
  cairo_save(cr);
  if (line.cut || w > box.width() * TextPainter::kSqueezeLimit) {
    pango_layout_set_width(layout.get(), static_cast<int>(box.width() * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout.get(), pangoAlignment(block.alignment));
    cairo_move_to(cr, box.minX(), y);
  } else if (w > box.width()) {
    cairo_translate(cr, box.minX(), y);
    cairo_scale(cr, box.width() / w, 1);
    cairo_move_to(cr, 0, 0);
  } else {
    cairo_move_to(cr, alignedX(block.alignment, box, w), y);
  }
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

double blockTop(VerticalAlignment vertical, const Rect& box, double height) {
  switch (vertical) {
    case VerticalAlignment::Top:
      return box.minY();
    case VerticalAlignment::Bottom:
      return box.maxY() - height;
    case VerticalAlignment::Center:
      break;
  }
  return box.midY() - height / 2;
}

}  // namespace

TextPainter::Block TextPainter::plain(std::string_view text, const Font& font, Color color, TextAlignment alignment,
                                      double width) {
  return {std::string(text), TextMeasure::lines(text, font, width), font, alignment,
          [color](std::size_t) { return color; }};
}

void TextPainter::draw(cairo_t* cr, const Block& block, const Rect& box, VerticalAlignment vertical) {
  if (block.lines.empty() || box.width() <= 0) return;
  const double lineHeight = TextMeasure::lineHeight(block.font);
  std::size_t count = std::max(1.0, std::floor(box.height() / lineHeight + 1e-6));
  if (block.maxLines > 0) count = std::min<std::size_t>(count, block.maxLines);
  count = std::min(count, block.lines.size());
  double top = blockTop(vertical, box, static_cast<double>(count) * lineHeight);
  for (const auto& line : shownLines(block, count)) {
    drawLine(cr, block, line, {box.minX(), top, box.width(), lineHeight});
    top += lineHeight;
  }
}

}  // namespace kit

#if defined(__SANITIZE_ADDRESS__)
// fontconfig never frees a few buffers of its configuration parser, nor libdbus (which SDL opens for a window on
// a real display) its connection, nor libsrt (which FFmpeg's libraries bring in with the movie module) a record of
// its own start-up; without this every sanitized program that draws text or opens a movie could fail its leak
// check at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libsrt-gnutls.so\n";
}
#endif
