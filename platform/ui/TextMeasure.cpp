/*
 * Measures and breaks text with a fixed per-character metric. Each UTF-8 character is decoded with
 * ICU into a Glyph whose width depends only on the font size and on whether the character is
 * blank, East Asian wide or neither. LineBreaker fills lines greedily from those glyphs. width and
 * boundingSize both call lines and then re-measure each resulting line, so the sizes they report
 * agree with the breaks.
 */
#include "platform/ui/TextMeasure.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace kit {
namespace {

constexpr double kWide = 1.0;
constexpr double kBlank = 0.3;
constexpr double kNarrow = 0.55;
// A tolerance, so that a line which fills the width exactly, give or take floating-point rounding,
// still fits.
constexpr double kSlack = 1e-9;

bool isWide(char32_t c) {
  // Only the wide and fullwidth classes count as wide; ambiguous, halfwidth, narrow and neutral
  // characters are narrow.
  auto width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

bool isSpaceOrTab(char32_t c) {
  return c == U' ' || c == U'\t';
}

// One character of the text with its bytes.
struct Glyph {
  char32_t c;
  std::string_view bytes;
};

std::vector<Glyph> glyphs(std::string_view text) {
  std::vector<Glyph> out;
  int32_t i = 0;
  const auto length = static_cast<int32_t>(text.size());
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    // U8_NEXT moves i past one character; on an ill-formed sequence it gives a negative c, which
    // becomes U+FFFD while the glyph keeps the bytes it skipped, so no byte of the text is lost.
    U8_NEXT(text.data(), i, length, c);
    if (c < 0) c = 0xFFFD;
    out.push_back({static_cast<char32_t>(c), text.substr(start, i - start)});
  }
  return out;
}

// Greedy line filling. A "word" is a run of narrow, non-blank characters or a single wide character.
class LineBreaker {
 public:
  LineBreaker(const Font& font, double width) : font_(font), width_(width) {}

  // A line break ends the current line even when it is empty, so "a\n\nb" gives "a", "" and "b";
  // blanks are placed one by one and everything else in words.
  std::vector<std::string> run(const std::vector<Glyph>& text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const auto& g = text[i];
      if (g.c == U'\n') {
        finishLine();
        ++i;
      } else if (isSpaceOrTab(g.c)) {
        addBlank(g);
        ++i;
      } else {
        std::size_t end = i + 1;
        // A narrow run stops at a line break, a blank or a wide character, so "ab中" becomes the
        // words "ab" and "中".
        if (!isWide(g.c)) {
          while (end < text.size() && text[end].c != U'\n' && !isSpaceOrTab(text[end].c) && !isWide(text[end].c)) ++end;
        }
        addWord(text, i, end);
        i = end;
      }
    }
    // A text ending in a line break adds no empty line after it: "a\n" gives the single line "a".
    if (!line_.empty() || lines_.empty()) finishLine();
    return std::move(lines_);
  }

 private:
  // A width of 0 or less means unbounded, so everything fits.
  bool fits(double extra) const { return width_ <= 0 || lineWidth_ + extra <= width_ + kSlack; }

  void finishLine() {
    lines_.push_back(std::move(line_));
    line_.clear();
    lineWidth_ = 0;
    wrapped_ = false;
  }

  void addBlank(const Glyph& g) {
    const double w = TextMeasure::characterWidth(g.c, font_);
    // A blank that would overflow ends the line and is itself dropped; one that comes just after a
    // wrap is dropped too.
    if (!fits(w)) {
      wrap();
      return;
    }
    if (wrapped_) return;
    line_ += g.bytes;
    lineWidth_ += w;
  }

  // Example, font size 10 and width 20, narrow characters 5.5 wide: "abcd" (22) on an empty line
  // cannot fit whole, so it is split: a, b and c reach 16.5, d would make 22, so it wraps, giving
  // "abc" and "d".
  void addWord(const std::vector<Glyph>& text, std::size_t begin, std::size_t end) {
    double w = 0;
    for (std::size_t i = begin; i < end; ++i) w += TextMeasure::characterWidth(text[i].c, font_);
    // A word moves to a fresh line when something is already on this one; it is split only if it
    // is wider than a whole line.
    if (!fits(w) && lineWidth_ > 0) wrap();
    if (fits(w)) {
      append(text, begin, end, w);
      return;
    }
    for (std::size_t i = begin; i < end; ++i) {
      const double cw = TextMeasure::characterWidth(text[i].c, font_);
      // A character wider than the line still goes onto an empty line, so the loop always moves
      // on.
      if (!fits(cw) && lineWidth_ > 0) wrap();
      append(text, i, i + 1, cw);
    }
  }

  // A line ended by wrapping drops the blanks at its end, and the next one those at its start.
  void wrap() {
    while (!line_.empty() && (line_.back() == ' ' || line_.back() == '\t')) line_.pop_back();
    // Set after finishLine, which clears it, so that addBlank drops the blanks that would start
    // the new line.
    finishLine();
    wrapped_ = true;
  }

  void append(const std::vector<Glyph>& text, std::size_t begin, std::size_t end, double w) {
    for (std::size_t i = begin; i < end; ++i) line_ += text[i].bytes;
    lineWidth_ += w;
    // Real content has been placed, so later blanks on this line are kept again.
    wrapped_ = false;
  }

  const Font& font_;
  double width_;
  std::vector<std::string> lines_;
  std::string line_;
  double lineWidth_ = 0;
  bool wrapped_ = false;
};

// Lines ended by a wrap have lost their trailing blanks, so those blanks do not count; a line
// ended by a line break keeps them.
double lineWidth(std::string_view line, const Font& font) {
  double w = 0;
  for (const auto& g : glyphs(line)) w += TextMeasure::characterWidth(g.c, font);
  return w;
}

}  // namespace

double TextMeasure::characterWidth(char32_t c, const Font& font) {
  if (c == U'\n') return 0;
  if (isSpaceOrTab(c)) return font.size * kBlank;
  return font.size * (isWide(c) ? kWide : kNarrow);
}

double TextMeasure::width(std::string_view text, const Font& font) {
  double widest = 0;
  // Width 0 breaks only at line breaks, so this is the widest explicit line.
  for (const auto& line : lines(text, font, 0)) widest = std::max(widest, lineWidth(line, font));
  return widest;
}

std::vector<std::string> TextMeasure::lines(std::string_view text, const Font& font, double width) {
  // No line at all, so width and boundingSize come out 0.
  if (text.empty()) return {};
  return LineBreaker(font, width).run(glyphs(text));
}

Size TextMeasure::boundingSize(std::string_view text, const Font& font, double width, int maxLines) {
  auto broken = lines(text, font, width);
  // Lines past maxLines are dropped before measuring, so they add neither width nor height; 5
  // lines at size 10 with maxLines 2 are 24 high.
  if (maxLines > 0 && static_cast<int>(broken.size()) > maxLines) broken.resize(maxLines);
  double widest = 0;
  for (const auto& line : broken) widest = std::max(widest, lineWidth(line, font));
  return {widest, static_cast<double>(broken.size()) * lineHeight(font)};
}

}  // namespace kit
