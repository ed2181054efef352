/*
 * Builds images by drawing into a fresh DrawingSurface, by rendering views or windows, or by
 * passing an image through the platform's filters. Drawn images take the main screen's scale,
 * except the screen capture, which draws at scale 1 and goes through JPEG at quality 1.0, a format
 * with no alpha. The dark capture adds its veil to the key window only for the length of one
 * capture.
 */
#include "ui/ICImageHelper.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/image/DrawingSurface.h"
#include "platform/image/ImageFilters.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace shop {

namespace {
kit::DrawingSurface::Rect wholeOf(const kit::DrawingSurface& surface) {
  return {0, 0, surface.width(), surface.height()};
}

// Kernel side in pixels, always odd: blur 0.5 gives n = 50 and so 49, and blur 0.15 gives 15 and
// so 13; a blur outside 0.1 to 2.0 takes n = 50, so 49.
int boxSize(float blur) {
  const int n = blur < 0.1f || blur > 2.0f ? 50 : static_cast<int>(blur * 100);
  return n % 2 == 0 ? n - 1 : n - 2;
}
}  // namespace

std::shared_ptr<kit::Image> ICImageHelper::getImageWithColor(const kit::Color& color) {
  return getImageWithColor(color, {1, 1});
}

std::shared_ptr<kit::Image> ICImageHelper::getImageWithColor(const kit::Color& color, kit::Size size) {
  // A fill of the whole bitmap is the colour itself, alpha included, with no blending to round it.
  return kit::Image::filled(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)), color);
}

std::shared_ptr<kit::Image> ICImageHelper::getImageCircleWithColor(const kit::Color& color) {
  kit::DrawingSurface surface(14, 14, kit::Screen::main().scale());
  surface.setStrokeColor(color);
  surface.setLineWidth(0.5);
  // A centre of (7, 7) and a radius of 6.5 keep the half-point stroke inside the 14-pt image.
  surface.addArc({7, 7, 6.5, 0, 2 * std::numbers::pi, true});
  surface.strokePath();
  return surface.image();
}

std::shared_ptr<kit::Image> ICImageHelper::getImageWithSourceView(const std::shared_ptr<kit::View>& view) {
  if (!view) return std::make_shared<kit::Image>(0, 0, kit::Screen::main().scale());
  return kit::Renderer::render(*view, kit::Screen::main().scale());
}

std::shared_ptr<kit::Image> ICImageHelper::getImageWithTintColor(const kit::Color& color,
                                                                 const kit::Image& originImage) {
  kit::DrawingSurface surface(originImage.pointWidth(), originImage.pointHeight(), kit::Screen::main().scale());
  surface.setFillColor(color);
  surface.fillRect(wholeOf(surface));
  // DestinationIn keeps the fill only where the image has alpha, weighted by it, which turns the
  // solid fill into the image's silhouette.
  surface.setBlendMode(kit::DrawingSurface::BlendMode::DestinationIn);
  surface.drawImage(originImage, wholeOf(surface));
  return surface.image();
}

std::shared_ptr<kit::Image> ICImageHelper::getImageFromScreen() {
  const auto screen = kit::Screen::main().bounds();
  kit::DrawingSurface surface(screen.width(), screen.height(), 1);
  // Without a key window nothing is drawn onto the surface before it is encoded.
  if (auto window = kit::Window::keyWindow()) kit::Renderer::draw(*window, surface);
  auto jpeg = surface.image()->encodeJpeg(1.0);
  return jpeg ? kit::Image::decode(*jpeg) : nullptr;
}

std::shared_ptr<kit::Image> ICImageHelper::getDarkImageFromScreen() {
  auto window = kit::Window::keyWindow();
  auto veil = std::make_shared<kit::View>(kit::Screen::main().bounds());
  veil->setBackgroundColor(kit::Color::black());
  veil->setAlpha(0.25);
  if (window) window->addSubview(veil);
  auto capture = getImageFromScreen();
  // The veil comes off right after the capture, so it never stays on screen; with no key window it
  // was never added.
  veil->removeFromSuperview();
  return capture;
}

std::shared_ptr<kit::Image> ICImageHelper::getBoxblurImageWithBlur(float blur, const kit::Image& image) {
  const int kernel = boxSize(blur);
  kit::Log::debug("boxSize:" + std::to_string(kernel));
  return kit::ImageFilters::boxBlur(image, kernel, 3);
}

std::shared_ptr<kit::Image> ICImageHelper::getGaussianBlurImageWithBlur(float blur, const kit::Image& image) {
  return kit::ImageFilters::gaussianBlur(image, blur);
}

std::shared_ptr<kit::Image> ICImageHelper::getDarkImageWithPower(float power, const kit::Image& image) {
  return kit::ImageFilters::gammaAdjust(image, power);
}

}  // namespace shop
