/*
 * Checks TextMeasure's width, line wrapping and bounding size with a 10-point system font. A wide
 * character measures the full font size and narrower characters less. A width is that of the
 * widest line, so "ab\n登录登录" is 40: four wide characters, not a sum of both lines. Each line is 12
 * points high.
 */
#include "platform/ui/TextMeasure.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

const Font kFont = Font::system(10);

TEST(TextMeasure, WidthGivesWideCharactersTheFontSizeAndOthersLess) {
  struct Case {
    const char* text;
    double width;
  };
  for (const auto& c : std::initializer_list<Case>{
           {"", 0}, {"登录", 20}, {"¥75", 16.5}, {"a b", 14}, {"25%OFF ", 36}, {"ab\n登录登录", 40}}) {
    EXPECT_DOUBLE_EQ(TextMeasure::width(c.text, kFont), c.width) << c.text;
  }
}

TEST(TextMeasure, BoundingSizeWrapsAtBlanksAndBetweenWideCharacters) {
  // The blank at the break is dropped. Wide characters may break between any two, two per 25-point
  // line.
  EXPECT_EQ(TextMeasure::lines("ab cd ef", kFont, 25), (std::vector<std::string>{"ab cd", "ef"}));
  EXPECT_EQ(TextMeasure::lines("登录成功", kFont, 25), (std::vector<std::string>{"登录", "成功"}));
  // With no blank to break at, the word is split two characters per line.
  EXPECT_EQ(TextMeasure::lines("abcdefgh", kFont, 12), (std::vector<std::string>{"ab", "cd", "ef", "gh"}));
  const Size size = TextMeasure::boundingSize("ab cd ef", kFont, 25);
  EXPECT_DOUBLE_EQ(size.width, 25);
  // Two lines of 12 give 24.
  EXPECT_DOUBLE_EQ(size.height, 24);
}

TEST(TextMeasure, BoundingSizeKeepsAtMostTheGivenLinesAndEmptyTextIsNothing) {
  // Eight wide characters at width 20 would need four lines. The cap of 2 keeps two, giving 24.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize("登录成功登录成功", kFont, 20, 2).height, 24);
  EXPECT_EQ(TextMeasure::boundingSize("", kFont, 100), (Size{0, 0}));
  // The empty middle line still counts, so three lines give 36 even at width 0.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize("a\n\nb", kFont, 0).height, 36);
}

}  // namespace
}  // namespace kit
