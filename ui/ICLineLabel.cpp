/*
 * Draws a horizontal strike line over a label's text through a draw hook installed at
 * construction.
 */
#include "ui/ICLineLabel.h"

#include "ui/ICFrameHelper.h"

namespace shop {

ICLineLabel::ICLineLabel() : ICLineLabel(kit::Rect{}) {}

ICLineLabel::ICLineLabel(const kit::Rect& frame) : kit::Label(frame) {
  // The hook lives in this label, so it never outlives it.
  setDrawHook([this](kit::DrawContext& context) { drawRect(context); });
}

void ICLineLabel::setLineType(int type) {
  type_ = type;
  // setNeedsDisplay makes the hook run again with the new colour.
  setNeedsDisplay();
}

void ICLineLabel::drawRect(kit::DrawContext& context) const {
  auto& surface = context.surface();
  const auto colour = type_ == 1 ? kit::Color::rgb(148, 161, 171) : kit::Color::rgb(222, 230, 233);
  surface.setLineWidth(0.5);
  surface.setStrokeColor(colour);
  surface.setFillColor(colour);
  const double height = frame().height();
  // The line spans the text's measured width at this height, plus 1 pt, rather than the frame's
  // width.
  const double width = ICFrameHelper::frameWidthFromString(text(), font(), height);
  surface.moveTo(0, height / 2);
  surface.lineTo(width, height / 2);
  surface.strokePath();
}

}  // namespace shop
