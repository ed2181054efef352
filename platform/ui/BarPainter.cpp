/*
 * Paints a navigation bar in its own coordinates: first the background, from the background image
 * if set or else a colour chosen by style and translucency, then the shadow, from the shadow image
 * or a thin line.
 */
#include "platform/ui/BarPainter.h"

#include "platform/ui/Screen.h"

namespace kit {
namespace {

const Color kTranslucentWhite = Color::rgb(247, 247, 247, 0.92);
const Color kOpaqueWhite = Color::rgb(247, 247, 247);
const Color kBlack = Color::rgb(33, 33, 33);
const Color kShadowLine = Color::rgb(0, 0, 0, 0.3);

}  // namespace

void BarPainter::paint(DrawingSurface& surface, const NavigationBar& bar) {
  const double width = bar.bounds().width(), height = bar.bounds().height();
  // A frame y above 0 and no lower than the status bar height moves the background's top to minus
  // that y; e.g. a bar at y 20 within that limit fills from -20 down to its bottom edge, as the
  // height is height - top.
  const double top = bar.frame().y() > 0 && bar.frame().y() <= Screen::kStatusBarHeight ? -bar.frame().y() : 0;
  const DrawingSurface::Rect background{0, top, width, height - top};
  if (const auto& image = bar.backgroundImage()) {
    surface.drawImage(*image, background);
  } else {
    const bool black = bar.barStyle() == NavigationBar::Style::Black;
    surface.setFillColor(black ? kBlack : bar.isTranslucent() ? kTranslucentWhite : kOpaqueWhite);
    surface.fillRect(background);
  }
  if (const auto& shadow = bar.shadowImage()) {
    // The shadow starts at y == height, just past the bottom edge, so it is drawn outside the
    // bar's bounds; its height is the image's point height.
    surface.drawImage(*shadow, {0, height, width, shadow->pointHeight()});
  } else {
    surface.setFillColor(kShadowLine);
    surface.fillRect({0, height, width, 0.5});
  }
}

}  // namespace kit
