/*
 * Checks that ICLineLabel draws a single strike line through its text by reading the display items
 * its drawing hook records. The tests cover the stroke colour for each line type, the case with no
 * text, and which setters ask for a redraw.
 */
#include <gtest/gtest.h>

#include "platform/image/DrawingSurface.h"
#include "platform/ui/Renderer.h"
#include "ui/ICLineLabel.h"

namespace shop {
namespace {

using Surface = kit::DrawingSurface;

// Every case expects exactly one item. On an empty list a default item is returned, so the checks
// fail instead of crashing.
Surface::DisplayItem onlyItem(const kit::View& view) {
  const auto list = kit::Renderer::drawHookList(view);
  EXPECT_EQ(list.size(), 1u);
  return list.empty() ? Surface::DisplayItem{} : list.front();
}

TEST(ICLineLabel, StrikesTheMeasuredTextFromTheLeftEdgeInTheColourOfItsType) {
  struct Case {
    int type;
    kit::Color colour;
  };
  // Only type 1 strokes in the darker grey; types 0 and 2 share the light one.
  for (const auto& [type, colour] : {Case{1, kit::Color::rgb(148, 161, 171)}, Case{0, kit::Color::rgb(222, 230, 233)},
                                     Case{2, kit::Color::rgb(222, 230, 233)}}) {
    auto label = std::make_shared<ICLineLabel>(kit::Rect{30, 5, 120, 20});
    label->setFont(kit::Font::system(10));
    // The label is right-aligned, yet the line still starts at x 0, so its length follows the
    // measured text and not where the text is laid out; y 10 is half the 20-point height.
    label->setTextAlignment(kit::TextAlignment::Right);
    label->setText("99.00");
    label->setLineType(type);

    const auto item = onlyItem(*label);
    EXPECT_EQ(item.operation, Surface::Operation::Stroke) << type;
    EXPECT_EQ(item.colour, colour) << type;
    EXPECT_EQ(item.lineWidth, 0.5) << type;
    // Five narrow characters of 5.5 pt, and the measure's extra point.
    EXPECT_EQ(item.shapes, (std::vector<Surface::Shape>{Surface::Line{0, 10, 28.5, 10}})) << type;
  }
}

TEST(ICLineLabel, EmptyTextDrawsAOnePointLineAtHalfItsHeight) {
  ICLineLabel label(kit::Rect{0, 0, 80, 15});
  const auto item = onlyItem(label);
  // Empty text measures one point, so the line runs from 0 to 1 at half of the 15-point height.
  EXPECT_EQ(item.shapes, (std::vector<Surface::Shape>{Surface::Line{0, 7.5, 1, 7.5}}));
  EXPECT_EQ(item.colour, kit::Color::rgb(222, 230, 233));
}

TEST(ICLineLabel, SetTypeOnlyStoresWhileSetLineTypeAlsoRedraws) {
  ICLineLabel label;
  // Clearing the flag first lets needsDisplay show which setter marked the label.
  label.clearNeedsDisplay();
  label.setType(1);
  EXPECT_EQ(label.type(), 1);
  EXPECT_FALSE(label.needsDisplay());
  label.setLineType(0);
  EXPECT_EQ(label.type(), 0);
  EXPECT_TRUE(label.needsDisplay());
}

}  // namespace
}  // namespace shop
