#include "platform/ui/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/store/AtomicFile.h"
#include "platform/ui/AlertPainter.h"
#include "platform/ui/ContentPainter.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/HudPainter.h"
#include "platform/ui/ImageView.h"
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

Rect unite(const Rect& a, const Rect& b) {
  const double left = std::min(a.minX(), b.minX()), top = std::min(a.minY(), b.minY());
  return {left, top, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - top};
}

// All that the view and its subviews can draw, in its local coordinates, when that is known without drawing.
std::optional<Rect> drawnExtent(const View& view, double scale) {
  Rect extent = LayerPainter::localRect(view);
  if (auto shadow = LayerPainter::shadowExtent(view, scale)) extent = unite(extent, *shadow);
  if (view.clipsToBounds()) return extent;
  if (!ContentPainter::staysInBounds(view)) return std::nullopt;
  for (const auto& child : view.subviews()) {
    if (!isVisible(*child)) continue;
    const auto inner = drawnExtent(*child, scale);
    if (!inner) return std::nullopt;
    extent =
        unite(extent, inner->offset(child->frame().x() - view.bounds().x(), child->frame().y() - view.bounds().y()));
  }
  return extent;
}

// A translucent view is drawn into a group as large as the clip, the whole screen at most, then laid down at its
// alpha; clipped first to the whole pixels it can cover, its group is no larger than the view. Pixels outside
// the group would have stayed transparent in it, so the picture is the same.
void clipToExtent(cairo_t* cr, const View& view, double scale) {
  const auto extent = drawnExtent(view, scale);
  if (!extent) return;
  double left = extent->minX(), top = extent->minY(), right = extent->maxX(), bottom = extent->maxY();
  cairo_user_to_device(cr, &left, &top);
  cairo_user_to_device(cr, &right, &bottom);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, std::floor(left), std::floor(top), std::ceil(right) - std::floor(left),
                  std::ceil(bottom) - std::floor(top));
  cairo_clip(cr);
  cairo_set_matrix(cr, &matrix);
}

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
  if (translucent) {
    cairo_save(cr);
    clipToExtent(cr, view, surface.scale());
    cairo_push_group(cr);
  }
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
    cairo_restore(cr);
  }
}

Rect intersection(const Rect& a, const Rect& b) {
  const double left = std::max(a.minX(), b.minX()), top = std::max(a.minY(), b.minY());
  return {left, top, std::min(a.maxX(), b.maxX()) - left, std::min(a.maxY(), b.maxY()) - top};
}

// Whether an image view within the visible part (in the view's local coordinates) shows a picture that drawing
// would decode. Pictures out of sight (a carousel's other pages) are not drawn, so they do not count.
bool showsPictureAwaitingDecoding(const View& view, Rect visible) {
  if (!isVisible(view)) return false;
  if (view.clipsToBounds()) visible = intersection(visible, LayerPainter::localRect(view));
  if (visible.isEmpty()) return false;
  if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
    const auto& image = imageView->displayedImage();
    if (image && image->awaitsDecoding() && visible.intersects(LayerPainter::localRect(view))) return true;
  }
  return std::any_of(view.subviews().begin(), view.subviews().end(), [&](const auto& child) {
    return showsPictureAwaitingDecoding(
        *child, visible.offset(view.bounds().x() - child->frame().x(), view.bounds().y() - child->frame().y()));
  });
}

}  // namespace

void Renderer::draw(View& view, DrawingSurface& surface) {
  view.layoutIfNeeded();
  if (!isVisible(view)) return;
  // New pictures are decoded ahead, together: a rehearsal lists those that will show, and at what size.
  if (showsPictureAwaitingDecoding(view, {0, 0, surface.width(), surface.height()})) {
    DrawingSurface rehearsal(surface.width(), surface.height(), surface.scale());
    rehearsal.listImagesInstead();
    drawView(rehearsal, view);
    rehearsal.decodeListedImages();
  }
  drawView(surface, view);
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
