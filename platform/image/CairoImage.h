#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/image/Image.h"

namespace kit {

// Moves pixels between kit images (straight alpha, RGBA bytes) and cairo image surfaces (premultiplied,
// native-endian ARGB32), for everything that draws with cairo.
class CairoImage {
 public:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

  // A transparent ARGB32 surface of width x height pixels.
  static Surface makeSurface(int width, int height);
  static Surface surfaceFrom(const Image& image);
  static std::shared_ptr<Image> imageFrom(cairo_surface_t* surface, double scale);
  // Pixel row y of a flushed surface as straight RGBA bytes, its width x 4 of them at rgba.
  static void readRow(cairo_surface_t* surface, int y, std::uint8_t* rgba);
};

}  // namespace kit
