/*
 * Paints the shared progress HUD: a translucent black over the whole screen when it blocks, then a
 * dark rounded box centred on the screen with a mark above the HUD's text. boxSize measures the
 * text at the fixed wrap width to size the box, and paint then places the mark centred near the
 * top and the text in the area below it. paintMark draws a twelve-tick spinner for progress, a
 * tick for success and a cross for any other kind. Nothing is painted while the HUD is hidden.
 */
#include "platform/ui/HudPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayerPainter.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TextPainter.h"

namespace kit {
namespace {

// Smallest box width, so a short or empty text still gets a box wider than the mark.
constexpr double kMinimumWidth = 100;
// Wrap width shared by boxSize and the final draw, so the measured and painted text agree.
constexpr double kTextWidth = 200;
constexpr double kPadding = 16;
constexpr double kMarkSize = 28;
constexpr double kGap = 8;
const Font kFont = Font::system(15);
const Color kHudDim = Color::rgb(0, 0, 0, 0.4);
const Color kBox = Color::rgb(0, 0, 0, 0.8);

// Ticks run from radius 7 to 13 at 30-degree steps; alpha climbs from 0.25 at tick 0 to 1 at tick
// 11, giving a fading tail.
void paintSpinner(DrawingSurface& surface, Point centre) {
  constexpr int kTicks = 12;
  surface.setLineWidth(2.5);
  for (int i = 0; i < kTicks; ++i) {
    const double angle = 2 * M_PI * i / kTicks, c = std::cos(angle), s = std::sin(angle);
    surface.setStrokeColor(Color::white().withAlpha(0.25 + 0.75 * i / (kTicks - 1)));
    surface.moveTo(centre.x + 7 * c, centre.y + 7 * s);
    surface.lineTo(centre.x + 13 * c, centre.y + 13 * s);
    // Each tick is stroked on its own because each has its own alpha.
    surface.strokePath();
  }
}

// Any kind other than Progress and Success gets the cross.
void paintMark(DrawingSurface& surface, ProgressHud::Kind kind, Point centre) {
  if (kind == ProgressHud::Kind::Progress) {
    paintSpinner(surface, centre);
    return;
  }
  surface.setStrokeColor(Color::white());
  surface.setLineWidth(3);
  if (kind == ProgressHud::Kind::Success) {
    surface.moveTo(centre.x - 10, centre.y);
    surface.lineTo(centre.x - 3, centre.y + 7);
    surface.lineTo(centre.x + 11, centre.y - 8);
  } else {
    // Two diagonals, each 18 points across, stroked together as one path.
    surface.moveTo(centre.x - 9, centre.y - 9);
    surface.lineTo(centre.x + 9, centre.y + 9);
    surface.moveTo(centre.x + 9, centre.y - 9);
    surface.lineTo(centre.x - 9, centre.y + 9);
  }
  surface.strokePath();
}

// Laid out with the fixed text metric.
Size boxSize(const std::string& text) {
  const Size textSize = TextMeasure::boundingSize(text, kFont, kTextWidth);
  // Empty text adds neither gap nor height: text measured at 120 by 18 gives a box of 152 by
  // 16+16+28+8+18 = 86.
  const double textHeight = text.empty() ? 0 : kGap + textSize.height;
  // The minimum applies to narrow text: a width of 50 plus 32 padding is 82, so the box is 100
  // wide.
  return {std::max(kMinimumWidth, textSize.width + 2 * kPadding), 2 * kPadding + kMarkSize + textHeight};
}

}  // namespace

void HudPainter::paint(DrawingSurface& surface, Size screen) {
  const ProgressHud& hud = ProgressHud::shared();
  if (!hud.isVisible()) return;
  if (hud.isBlocking()) {
    surface.setFillColor(kHudDim);
    surface.fillRect({0, 0, screen.width, screen.height});
  }
  const Size size = boxSize(hud.text());
  // A 152 by 86 box on a 320 by 480 screen lands at (84, 197).
  const Rect box{(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height};
  surface.setFillColor(kBox);
  LayerPainter::addShape(surface, box, 10);
  surface.fillPath();
  // The mark's centre is padding plus half the mark, 30 points, below the box's top.
  paintMark(surface, hud.kind(), {box.midX(), box.minY() + kPadding + kMarkSize / 2});
  // The text area starts below the mark and the gap, inset by the padding on each side.
  const Rect textBox{box.minX() + kPadding, box.minY() + kPadding + kMarkSize + kGap, box.width() - 2 * kPadding,
                     box.height() - 2 * kPadding - kMarkSize - kGap};
  TextPainter::draw(surface.context(),
                    TextPainter::plain(hud.text(), kFont, Color::white(), TextAlignment::Center, kTextWidth), textBox);
}

}  // namespace kit
