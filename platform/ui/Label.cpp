/*
 * Holds a label's text, optional colour runs and the font and line settings used to measure it;
 * measuring and line breaking go through TextMeasure. Changes to the text, font or line count go
 * through contentChanged, which updates the natural size and redraws; the colour and alignment
 * setters do neither.
 */
#include "platform/ui/Label.h"

#include "platform/core/Text.h"
#include "platform/ui/TextMeasure.h"

namespace kit {

Label::Label() {
  setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

std::string Label::describe() const {
  return "\"" + text_ + "\"";
}

void Label::setText(std::string text) {
  text_ = std::move(text);
  runs_.clear();
  contentChanged();
}

void Label::setAttributedText(std::string text, std::vector<TextRun> runs) {
  text_ = std::move(text);
  // Runs count UTF-16 units, so the text is measured in the same units before runs are clipped.
  const auto length = text::utf16Length(text_);
  runs_.clear();
  for (auto run : runs) {
    // A run starting at or past the end is dropped, otherwise it is trimmed: with 5 units, a run
    // at 3 of length 10 becomes length 2.
    if (run.location >= length) continue;
    run.length = std::min(run.length, length - run.location);
    runs_.push_back(run);
  }
  contentChanged();
}

Color Label::colorAt(std::size_t index) const {
  // Searches from the back, so where runs overlap the later one wins.
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (index >= run->location && index < run->location + run->length) return run->color;
  }
  return textColor_;
}

void Label::setFont(const Font& font) {
  font_ = font;
  contentChanged();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = lines;
  contentChanged();
}

Size Label::sizeThatFits(Size size) const {
  // A single-line label is measured with width 0, so the text is not wrapped; the line count also
  // caps the height.
  const double width = numberOfLines_ == 1 ? 0 : size.width;
  return TextMeasure::boundingSize(text_, font_, width, numberOfLines_);
}

std::optional<Size> Label::naturalSize() const {
  return sizeThatFits(bounds().size);
}

std::vector<std::string> Label::displayedLines() const {
  auto lines = TextMeasure::lines(text_, font_, numberOfLines_ == 1 ? 0 : bounds().width());
  // Extra lines are cut, and 0 keeps them all: three wrapped lines with a limit of 2 show the
  // first two.
  if (numberOfLines_ > 0 && static_cast<int>(lines.size()) > numberOfLines_) lines.resize(numberOfLines_);
  return lines;
}

void Label::contentChanged() {
  naturalSizeChanged();
  setNeedsDisplay();
}

}  // namespace kit
