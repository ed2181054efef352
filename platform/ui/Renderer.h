#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/image/DrawingSurface.h"
#include "platform/image/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kit {

// Draws the visible view tree as the screen shows it: shadows, backgrounds with alpha and corner radius, each
// kind's content (text with a real font, images in their content modes, controls, bars, rows), draw hooks,
// subviews clipped and scrolled by their parents, borders, and a view's alpha over all of it. Hidden and nearly
// transparent views are left out. Layout stays with the fixed text metric; only drawing uses the font.
class Renderer {
 public:
  // The view (laid out first) with its subviews at the surface's origin, as its layer shows it.
  static void draw(View& view, DrawingSurface& surface);
  // The window, then the progress HUD and the newest alert or action sheet over it.
  static void drawWindow(Window& window, DrawingSurface& surface);

  // An image of the view's bounds at a scale (the main screen's when none is given).
  static std::shared_ptr<Image> render(View& view);
  static std::shared_ptr<Image> render(View& view, double scale);
  static std::shared_ptr<Image> renderWindow(Window& window);
  static std::shared_ptr<Image> renderWindow(Window& window, double scale);

  // What the view's draw hook alone draws, on a surface of the view's bounds at the main screen's scale;
  // geometry in the view's own coordinates. Empty when it has no hook.
  static std::vector<DrawingSurface::DisplayItem> drawHookList(const View& view);

  // Compressed for speed over size and not synced to the disk: screen shots are taken often, and again at will.
  static bool writePng(const Image& image, const std::filesystem::path& path);
};

}  // namespace kit
