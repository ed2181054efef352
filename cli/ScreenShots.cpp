/*
 * Takes a screenshot by drawing the window onto a reused drawing surface, encoding it as PNG with
 * the kept encoder and writing the bytes atomically. surfaceFor decides whether the previous
 * surface can be cleared and reused or must be replaced.
 */
#include "cli/ScreenShots.h"

#include <system_error>

#include "platform/store/AtomicFile.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace shop::cli {

std::filesystem::path ScreenShots::take(kit::Window& window, const std::string& name) const {
  // An absolute name replaces folder_ in the join, so "/tmp/a" writes /tmp/a.png, while "cart"
  // writes cart.png in folder_.
  std::filesystem::path file = folder_ / name;
  if (!file.has_extension()) file += ".png";
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // A failed folder creation answers an empty path before anything is drawn.
  if (error) return {};
  auto& surface = surfaceFor(window);
  kit::Renderer::drawWindow(window, surface);
  const auto png = surface.encodePng(encoder_);
  if (!png || !kit::AtomicFile::write(file, *png, kit::AtomicFile::Sync::Unsynced)) return {};
  return file;
}

kit::DrawingSurface& ScreenShots::surfaceFor(const kit::Window& window) const {
  const auto size = window.bounds().size;
  const double scale = kit::Screen::main().scale();
  // Reuse needs width, height and scale all equal, so a resized window or a changed screen scale
  // makes a fresh surface.
  if (surface_ && surface_->width() == size.width && surface_->height() == size.height && surface_->scale() == scale) {
    surface_->clear();
  } else {
    surface_ = std::make_unique<kit::DrawingSurface>(size.width, size.height, scale);
  }
  return *surface_;
}

}  // namespace shop::cli
