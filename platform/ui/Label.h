#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace kit {

// A colour given to part of a label's text; location and length count UTF-16 units.
struct TextRun {
  std::size_t location = 0;
  std::size_t length = 0;
  Color color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Static text. Takes no touches unless told to.
class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);

  std::string kind() const override { return "Label"; }
  std::string describe() const override;

  const std::string& text() const { return text_; }
  // Plain text drops any coloured runs.
  void setText(std::string text);
  // Text with runs of colour; runs reaching past the text are cut at its end.
  void setAttributedText(std::string text, std::vector<TextRun> runs);
  const std::vector<TextRun>& runs() const { return runs_; }
  // The colour of the UTF-16 unit at index: the last run covering it, else the text colour.
  Color colorAt(std::size_t index) const;

  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // 0 means as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);

  // One line: the whole text on one line; more: wrapped in the given width.
  Size sizeThatFits(Size size) const override;
  // As sizeThatFits, wrapping a multi-line label in its current width.
  std::optional<Size> naturalSize() const override;
  // The text as shown, broken into the lines that fit the label's width.
  std::vector<std::string> displayedLines() const;

 private:
  void contentChanged();

  std::string text_;
  std::vector<TextRun> runs_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  int numberOfLines_ = 1;
};

}  // namespace kit
