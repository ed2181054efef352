#include "platform/image/CairoImage.h"

#include <cstdint>

namespace kit {

namespace {

std::uint8_t premultiply(std::uint8_t colour, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((colour * alpha + 127) / 255);
}

std::uint8_t unpremultiply(std::uint32_t colour, std::uint32_t alpha) {
  return alpha == 0 ? 0 : static_cast<std::uint8_t>((colour * 255 + alpha / 2) / alpha);
}

}  // namespace

CairoImage::Surface CairoImage::makeSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

CairoImage::Surface CairoImage::surfaceFrom(const Image& image) {
  auto surface = makeSurface(image.width(), image.height());
  cairo_surface_flush(surface.get());
  auto* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto& rgba = image.rgba();
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width(); ++x) {
      const auto* p = &rgba[(static_cast<std::size_t>(y) * image.width() + x) * 4];
      row[x] = std::uint32_t{p[3]} << 24 | std::uint32_t{premultiply(p[0], p[3])} << 16 |
               std::uint32_t{premultiply(p[1], p[3])} << 8 | premultiply(p[2], p[3]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

std::shared_ptr<Image> CairoImage::imageFrom(cairo_surface_t* surface, double scale) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const auto* data = cairo_image_surface_get_data(surface);
  if (!data || width <= 0 || height <= 0) return std::make_shared<Image>();
  Bytes rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x], alpha = argb >> 24;
      auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = unpremultiply(argb >> 16 & 0xFF, alpha);
      p[1] = unpremultiply(argb >> 8 & 0xFF, alpha);
      p[2] = unpremultiply(argb & 0xFF, alpha);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return std::make_shared<Image>(width, height, std::move(rgba), scale);
}

}  // namespace kit
