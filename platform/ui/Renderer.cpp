#include "platform/ui/Renderer.h"

#include "platform/store/AtomicFile.h"
#include "platform/ui/AlertPainter.h"
#include "platform/ui/ContentPainter.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/HudPainter.h"
#include "platform/ui/LayerPainter.h"
#include "platform/ui/Screen.h"

namespace kit {
namespace {

bool isVisible(const View& view) {
  return !view.isHidden() && view.alpha() >= 0.01;
}

// The hook draws in the view's coordinates: its bounds origin at the top left corner.
void runHook(DrawingSurface& surface, const View& view) {
  surface.translate(-view.bounds().x(), -view.bounds().y());
  DrawContext context(surface, view.bounds());
  view.drawHook()(context);
}

void drawView(DrawingSurface& surface, const View& view);

void drawSubviews(DrawingSurface& surface, const View& view) {
  surface.saveState();
  surface.translate(-view.bounds().x(), -view.bounds().y());
  for (const auto& child : view.subviews()) {
    if (!isVisible(*child)) continue;
    surface.saveState();
    surface.translate(child->frame().x(), child->frame().y());
    drawView(surface, *child);
    surface.restoreState();
  }
  surface.restoreState();
}

// In the view's local coordinates: (0, 0) is its top left corner.
void drawView(DrawingSurface& surface, const View& view) {
  cairo_t* cr = surface.context();
  const bool translucent = view.alpha() < 1;
  if (translucent) cairo_push_group(cr);
  LayerPainter::paintShadow(surface, view);
  surface.saveState();
  if (view.clipsToBounds()) LayerPainter::clip(surface, view);
  LayerPainter::paintBackground(surface, view);
  ContentPainter::paintContent(surface, view);
  if (view.drawHook()) {
    surface.saveState();
    LayerPainter::clip(surface, view, false);
    runHook(surface, view);
    surface.restoreState();
  }
  drawSubviews(surface, view);
  ContentPainter::paintOverlay(surface, view);
  LayerPainter::paintBorder(surface, view);
  surface.restoreState();
  if (translucent) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, view.alpha());
  }
}

}  // namespace

void Renderer::draw(View& view, DrawingSurface& surface) {
  view.layoutIfNeeded();
  if (isVisible(view)) drawView(surface, view);
}

void Renderer::drawWindow(Window& window, DrawingSurface& surface) {
  draw(window, surface);
  const Size screen = window.bounds().size;
  AlertPainter::paint(surface, screen);
  HudPainter::paint(surface, screen);
}

std::shared_ptr<Image> Renderer::render(View& view) {
  return render(view, Screen::main().scale());
}

std::shared_ptr<Image> Renderer::render(View& view, double scale) {
  DrawingSurface surface(view.bounds().width(), view.bounds().height(), scale);
  draw(view, surface);
  return surface.image();
}

std::shared_ptr<Image> Renderer::renderWindow(Window& window) {
  return renderWindow(window, Screen::main().scale());
}

std::shared_ptr<Image> Renderer::renderWindow(Window& window, double scale) {
  DrawingSurface surface(window.bounds().width(), window.bounds().height(), scale);
  drawWindow(window, surface);
  return surface.image();
}

std::vector<DrawingSurface::DisplayItem> Renderer::drawHookList(const View& view) {
  if (!view.drawHook()) return {};
  DrawingSurface surface(view.bounds().width(), view.bounds().height(), Screen::main().scale());
  runHook(surface, view);
  return surface.displayList();
}

bool Renderer::writePng(const Image& image, const std::filesystem::path& path) {
  auto png = image.encodePng(Image::PngCompression::Fast);
  return png && AtomicFile::write(path, *png, AtomicFile::Sync::Unsynced);
}

}  // namespace kit
