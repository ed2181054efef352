/*
 * Tests per-view draw hooks, callbacks given a DrawContext whose bounds and drawing surface are in
 * the view's own coordinates. Renderer::drawHookList records what a view's hook draws as display
 * items. Renderer::render paints the view tree into an image, with the hook drawn over the view's
 * background and clipped to the view.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TextMeasure.h"

namespace kit {
namespace {

using Item = DrawingSurface::DisplayItem;

// The stroke colour the helper draws with and the first test compares against.
const Color kStrike = Color::rgb(148, 161, 171);

// Strikes the label through as an old price does: from its left edge across the measured text (+1), at half
// height.
void strikeThrough(const std::shared_ptr<Label>& label) {
  // Captures the label weakly, because a strong capture would make the label, which stores the
  // hook, own itself.
  label->setDrawHook([weak = std::weak_ptr<Label>(label)](DrawContext& context) {
    auto self = weak.lock();
    const double h = context.bounds().height();
    const double w = TextMeasure::width(self->text(), self->font()) + 1;
    context.surface().setLineWidth(0.5);
    context.surface().setStrokeColor(kStrike);
    context.surface().moveTo(0, h / 2);
    context.surface().lineTo(w, h / 2);
    context.surface().strokePath();
  });
}

// With a 20-point-high frame, the line sits at y 10 and runs from 0 to the text width plus one.
// The frame's 30, 40 origin does not appear, which shows the list is in the view's own
// coordinates. The moveTo, lineTo and strokePath calls come out as one Stroke item holding one
// Line.
TEST(DrawHook, StruckPriceLineIsInTheDisplayListInTheViewsCoordinates) {
  auto label = std::make_shared<Label>(Rect{30, 40, 80, 20});
  label->setFont(Font::system(10));
  label->setText("¥99");
  strikeThrough(label);
  const auto list = Renderer::drawHookList(*label);
  ASSERT_EQ(list.size(), 1u);
  const Item& line = list[0];
  EXPECT_EQ(line.operation, DrawingSurface::Operation::Stroke);
  EXPECT_EQ(line.colour, kStrike);
  EXPECT_EQ(line.lineWidth, 0.5);
  const double w = TextMeasure::width("¥99", Font::system(10)) + 1;
  ASSERT_EQ(line.shapes.size(), 1u);
  EXPECT_EQ(std::get<DrawingSurface::Line>(line.shapes[0]), (DrawingSurface::Line{0, 10, w, 10}));
}

// A view that never set a hook yields an empty list rather than an item with no shapes.
TEST(DrawHook, ViewWithoutAHookHasAnEmptyList) {
  EXPECT_TRUE(Renderer::drawHookList(Label(Rect{0, 0, 10, 10})).empty());
}

// The view covers x 10 to 30 and y 5 to 15 of the root. The hook fills the top half of its bounds
// starting at x -10, yet pixel (5, 7), left of the view, stays clear, so the fill is clipped.
// Pixel (15, 7) is red over the white background, and (15, 12), in the lower half, stays white.
TEST(DrawHook, HookDrawsOverTheBackgroundAtTheViewsPlaceClippedToItsBounds) {
  auto root = std::make_shared<View>(Rect{0, 0, 40, 20});
  auto view = std::make_shared<View>(Rect{10, 5, 20, 10});
  view->setBackgroundColor(Color::white());
  view->setDrawHook([](DrawContext& context) {
    context.surface().setFillColor(Color::red());
    context.surface().fillRect({-10, 0, 40, context.bounds().height() / 2});
  });
  root->addSubview(view);
  auto image = Renderer::render(*root, 1);
  EXPECT_EQ(image->pixel(15, 7), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(image->pixel(15, 12), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(image->pixel(5, 7), (Rgba{0, 0, 0, 0}));
}

// With the bounds origin at y 5, a fill from y 5 to 7 lands on the view's top two rows, so pixel
// row 0 is red and row 3 is clear.
TEST(DrawHook, HookSeesTheBoundsOriginAsItsTopLeft) {
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  view->setBounds({0, 5, 10, 10});
  view->setDrawHook([](DrawContext& context) {
    EXPECT_EQ(context.bounds().y(), 5);
    context.surface().setFillColor(Color::red());
    context.surface().fillRect({0, 5, 10, 2});
  });
  auto image = Renderer::render(*view, 1);
  EXPECT_EQ(image->pixel(5, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(image->pixel(5, 3), (Rgba{0, 0, 0, 0}));
}

}  // namespace
}  // namespace kit
