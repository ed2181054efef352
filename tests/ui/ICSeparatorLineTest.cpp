/*
 * Checks the separator line on a 320-wide screen. Type 1 gives a clear 5-point strip at the given
 * y, with a half-point line between two white 5-point dots. Types 0 and 2 give only a line, 268
 * wide, starting at x 26.
 */
#include "ui/ICSeparatorLine.h"

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"

namespace shop {
namespace {

std::vector<kit::Rect> frames(const kit::View& view) {
  std::vector<kit::Rect> found;
  for (const auto& child : view.subviews()) found.push_back(child->frame());
  return found;
}

TEST(ICSeparatorLine, TypeOneHasADotAtEachEndOtherTypesALineOnly) {
  kit::Screen::main().setSize({320, 568});
  ICSeparatorLine dotted(227, 1);
  EXPECT_EQ(dotted.frame(), kit::Rect(0, 227, 320, 5));
  EXPECT_TRUE(dotted.backgroundColor().isClear());
  // The dots sit at 26 and 289 and the line fills the gap between them: 26 + 5 = 31, and 31 + 258
  // = 289.
  EXPECT_EQ(frames(dotted), (std::vector<kit::Rect>{{31, 2, 258, 0.5}, {26, 0, 5, 5}, {289, 0, 5, 5}}));
  for (const auto& child : dotted.subviews()) EXPECT_EQ(child->backgroundColor(), kit::Color::white());
  // A radius of 2.5 is half the dot's 5-point side, so each dot is drawn as a circle.
  EXPECT_EQ(dotted.subviews()[1]->layer().cornerRadius, 2.5);

  for (int type : {0, 2}) {
    ICSeparatorLine plain(10, type);
    EXPECT_EQ(frames(plain), (std::vector<kit::Rect>{{26, 2, 268, 0.5}}));
  }
}

}  // namespace
}  // namespace shop
