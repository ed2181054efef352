#include "platform/ui/LayerPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/image/ImageFilters.h"

namespace kit {
void LayerPainter::addShape(DrawingSurface& surface, const Rect& rect, double radius) {
  const DrawingSurface::Rect shape{rect.x(), rect.y(), rect.width(), rect.height()};
  if (radius > 0) {
    surface.addRoundedRect(shape, radius);
  } else {
    surface.addRect(shape);
  }
}

void LayerPainter::paintShadow(DrawingSurface& surface, const View& view) {
  const Layer& layer = view.layer();
  if (layer.shadowOpacity <= 0 || layer.shadowColor.isClear() || view.backgroundColor().isClear()) return;
  // Three box passes of k pixels blur like a Gaussian of deviation sqrt((k^2 - 1) / 4), which we take as half
  // the shadow's radius; the margin keeps the blur from reaching the image's edge.
  const double scale = surface.scale();
  const double deviation = std::max(0.0, layer.shadowRadius) / 2 * scale;
  const int kernel = static_cast<int>(std::lround(std::sqrt(4 * deviation * deviation + 1))) | 1;
  const double margin = std::ceil(3 * deviation + 1) / scale;
  const Size size = view.bounds().size;
  DrawingSurface shape(size.width + 2 * margin, size.height + 2 * margin, scale);
  shape.setFillColor(layer.shadowColor.withAlpha(layer.shadowColor.alpha() * std::min(1.0, layer.shadowOpacity)));
  addShape(shape, {margin, margin, size.width, size.height}, layer.cornerRadius);
  shape.fillPath();
  auto blurred = kernel > 1 ? ImageFilters::boxBlur(*shape.image(), kernel, 3) : shape.image();
  surface.drawImage(*blurred, {layer.shadowOffset.width - margin, layer.shadowOffset.height - margin,
                               blurred->pointWidth(), blurred->pointHeight()});
}

void LayerPainter::paintBackground(DrawingSurface& surface, const View& view) {
  if (view.backgroundColor().isClear()) return;
  surface.setFillColor(view.backgroundColor());
  addShape(surface, localRect(view), view.layer().cornerRadius);
  surface.fillPath();
}

void LayerPainter::clip(DrawingSurface& surface, const View& view, bool rounded) {
  addShape(surface, localRect(view), rounded ? view.layer().cornerRadius : 0);
  surface.clipToPath();
}

void LayerPainter::paintBorder(DrawingSurface& surface, const View& view) {
  const Layer& layer = view.layer();
  if (layer.borderWidth <= 0 || layer.borderColor.isClear()) return;
  const double half = layer.borderWidth / 2;
  surface.setStrokeColor(layer.borderColor);
  surface.setLineWidth(layer.borderWidth);
  addShape(surface, localRect(view).inset({half, half, half, half}), std::max(0.0, layer.cornerRadius - half));
  surface.strokePath();
}

}  // namespace kit
