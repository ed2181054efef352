#include "platform/image/CairoImage.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kit {

namespace {

// Rounded colour * alpha / 255, without a division: (x + 128 + ((x + 128) >> 8)) >> 8 equals (x + 127) / 255
// for every product of two bytes.
std::uint32_t premultiply(std::uint32_t colour, std::uint32_t alpha) {
  const std::uint32_t product = colour * alpha + 128;
  return (product + (product >> 8)) >> 8;
}

// Rounded colour * 255 / alpha for every alpha and colour byte: a division per channel was most of the cost of
// reading a surface back.
const std::array<std::uint8_t, 256 * 256>& unpremultiplied() {
  static const auto table = [] {
    std::array<std::uint8_t, 256 * 256> values{};
    for (std::uint32_t alpha = 1; alpha < 256; ++alpha) {
      for (std::uint32_t colour = 0; colour < 256; ++colour) {
        values[alpha << 8 | colour] = static_cast<std::uint8_t>((colour * 255 + alpha / 2) / alpha);
      }
    }
    return values;
  }();
  return table;
}

// One row of straight RGBA bytes as native-endian premultiplied ARGB32. Kept free of branches so that it
// vectorises.
void premultiplyRow(const std::uint8_t* rgba, std::uint32_t* argb, int width) {
  for (int x = 0; x < width; ++x, rgba += 4) {
    const std::uint32_t alpha = rgba[3];
    argb[x] = alpha << 24 | premultiply(rgba[0], alpha) << 16 | premultiply(rgba[1], alpha) << 8 |
              premultiply(rgba[2], alpha);
  }
}

void unpremultiplyRow(const std::uint32_t* argb, std::uint8_t* rgba, int width) {
  std::uint32_t opaque = 0xFF000000;
  for (int x = 0; x < width; ++x) opaque &= argb[x];
  if (opaque == 0xFF000000 && std::endian::native == std::endian::little) {
    // Opaque, as most rows of a screen are: only red and blue change places.
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = argb[x];
      const std::uint32_t swapped = (pixel & 0xFF00FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
      std::memcpy(rgba + 4 * static_cast<std::size_t>(x), &swapped, 4);
    }
    return;
  }
  const auto& table = unpremultiplied();
  for (int x = 0; x < width; ++x, rgba += 4) {
    const std::uint32_t pixel = argb[x], alpha = pixel >> 24;
    rgba[0] = table[alpha << 8 | (pixel >> 16 & 0xFF)];
    rgba[1] = table[alpha << 8 | (pixel >> 8 & 0xFF)];
    rgba[2] = table[alpha << 8 | (pixel & 0xFF)];
    rgba[3] = static_cast<std::uint8_t>(alpha);
  }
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
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    premultiplyRow(image.rgba().data() + rowBytes * y,
                   reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), image.width());
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

std::shared_ptr<Image> CairoImage::imageFrom(cairo_surface_t* surface, double scale) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (!cairo_image_surface_get_data(surface) || width <= 0 || height <= 0) return std::make_shared<Image>();
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  Bytes rgba(rowBytes * height);
  for (int y = 0; y < height; ++y) readRow(surface, y, rgba.data() + rowBytes * y);
  return std::make_shared<Image>(width, height, std::move(rgba), scale);
}

void CairoImage::readRow(cairo_surface_t* surface, int y, std::uint8_t* rgba) {
  const auto* row =
      cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(row), rgba, cairo_image_surface_get_width(surface));
}

}  // namespace kit
