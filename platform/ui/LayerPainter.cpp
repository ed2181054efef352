#include "platform/ui/LayerPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/image/ImageFilters.h"

namespace kit {

namespace {

// What a blurred shadow depends on: the same key always gives the same picture.
struct ShadowKey {
  double width, height, scale, cornerRadius, shadowRadius;
  Color colour;

  auto tied() const {
    return std::tie(width, height, scale, cornerRadius, shadowRadius, colour.r, colour.g, colour.b, colour.a);
  }
  bool operator<(const ShadowKey& other) const { return tied() < other.tied(); }
};

// Blurred shadows kept between frames: blurring is most of a frame's cost, and a view's shadow stays as it was
// until the view's size or looks change. Few views cast one, so a small store emptied when full is enough.
class ShadowStore {
 public:
  template <typename Make>
  std::shared_ptr<Image> find(const ShadowKey& key, Make make) {
    std::lock_guard lock(mutex_);
    if (auto found = shadows_.find(key); found != shadows_.end()) return found->second;
    if (shadows_.size() >= kCapacity) shadows_.clear();
    return shadows_[key] = make();
  }

 private:
  static constexpr std::size_t kCapacity = 64;
  std::mutex mutex_;
  std::map<ShadowKey, std::shared_ptr<Image>> shadows_;
};

ShadowStore& shadowStore() {
  static ShadowStore store;
  return store;
}

}  // namespace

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
  const Color colour = layer.shadowColor.withAlpha(layer.shadowColor.alpha() * std::min(1.0, layer.shadowOpacity));
  const ShadowKey key{size.width, size.height, scale, layer.cornerRadius, layer.shadowRadius, colour};
  auto blurred = shadowStore().find(key, [&] {
    DrawingSurface shape(size.width + 2 * margin, size.height + 2 * margin, scale);
    shape.setFillColor(colour);
    addShape(shape, {margin, margin, size.width, size.height}, layer.cornerRadius);
    shape.fillPath();
    return kernel > 1 ? ImageFilters::boxBlur(*shape.image(), kernel, 3) : shape.image();
  });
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
