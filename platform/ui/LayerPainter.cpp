#include "platform/ui/LayerPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/image/CairoImage.h"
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

// A blurred shadow, also as cairo draws it.
struct Shadow {
  std::shared_ptr<Image> image;
  CairoImage::Surface premultiplied;
};

// Blurred shadows kept between frames: blurring is most of a frame's cost, and a view's shadow stays as it was
// until the view's size or looks change. Few views cast one, so a small store emptied when full is enough.
class ShadowStore {
 public:
  template <typename Make>
  std::shared_ptr<const Shadow> find(const ShadowKey& key, Make make) {
    std::lock_guard lock(mutex_);
    if (auto found = shadows_.find(key); found != shadows_.end()) return found->second;
    if (shadows_.size() >= kCapacity) shadows_.clear();
    auto image = make();
    auto premultiplied = CairoImage::surfaceFrom(*image);
    return shadows_[key] = std::make_shared<const Shadow>(Shadow{std::move(image), std::move(premultiplied)});
  }

 private:
  static constexpr std::size_t kCapacity = 64;
  std::mutex mutex_;
  std::map<ShadowKey, std::shared_ptr<const Shadow>> shadows_;
};

ShadowStore& shadowStore() {
  static ShadowStore store;
  return store;
}

bool castsShadow(const View& view) {
  const Layer& layer = view.layer();
  return layer.shadowOpacity > 0 && !layer.shadowColor.isClear() && !view.backgroundColor().isClear();
}

// Three box passes of k pixels blur like a Gaussian of deviation sqrt((k^2 - 1) / 4), which we take as half the
// shadow's radius; the margin, in points, keeps the blur from reaching the image's edge.
double blurDeviation(const Layer& layer, double scale) {
  return std::max(0.0, layer.shadowRadius) / 2 * scale;
}

double shadowMargin(const Layer& layer, double scale) {
  return std::ceil(3 * blurDeviation(layer, scale) + 1) / scale;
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
  if (!castsShadow(view)) return;
  const Layer& layer = view.layer();
  const double scale = surface.scale();
  const double deviation = blurDeviation(layer, scale);
  const int kernel = static_cast<int>(std::lround(std::sqrt(4 * deviation * deviation + 1))) | 1;
  const double margin = shadowMargin(layer, scale);
  const Size size = view.bounds().size;
  const Color colour = layer.shadowColor.withAlpha(layer.shadowColor.alpha() * std::min(1.0, layer.shadowOpacity));
  const ShadowKey key{size.width, size.height, scale, layer.cornerRadius, layer.shadowRadius, colour};
  const auto shadow = shadowStore().find(key, [&] {
    DrawingSurface shape(size.width + 2 * margin, size.height + 2 * margin, scale);
    shape.setFillColor(colour);
    addShape(shape, {margin, margin, size.width, size.height}, layer.cornerRadius);
    shape.fillPath();
    return kernel > 1 ? ImageFilters::boxBlur(*shape.image(), kernel, 3) : shape.image();
  });
  const Image& blurred = *shadow->image;
  surface.drawImage(blurred, shadow->premultiplied.get(),
                    {layer.shadowOffset.width - margin, layer.shadowOffset.height - margin, blurred.pointWidth(),
                     blurred.pointHeight()});
}

std::optional<Rect> LayerPainter::shadowExtent(const View& view, double scale) {
  if (!castsShadow(view)) return std::nullopt;
  const Layer& layer = view.layer();
  // The blurred image's pixels are rounded up: a pixel more each way covers them.
  const double margin = shadowMargin(layer, scale) + 1 / scale;
  return localRect(view)
      .offset(layer.shadowOffset.width, layer.shadowOffset.height)
      .inset({-margin, -margin, -margin, -margin});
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
