/*
 * Renders a captcha answer. The image is filled with the ground colour and sprinkled with random
 * grey specks. Each decimal digit is painted as a seven-segment glyph at a jittered position, and
 * three grey lines cross the full width. A random_device-seeded engine makes each call differ,
 * even for the same digits. The drawing helpers clip to the image, so any part of a jittered digit
 * or line past an edge is dropped.
 */
#include "server/demo/CaptchaImage.h"

#include <array>
#include <cstdlib>
#include <random>

namespace shop::server::demo {
namespace {

// Segments a to g of each digit: top, top right, bottom right, bottom, bottom left, top left, middle.
constexpr std::array<unsigned, 10> kSegments = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                                0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};
constexpr int kDigitWidth = 24;
constexpr int kDigitHeight = 40;
constexpr int kStroke = 5;
constexpr kit::Rgba kGround{236, 240, 245, 255};
constexpr std::array<kit::Rgba, 4> kInks = {kit::Rgba{40, 60, 140, 255}, kit::Rgba{150, 40, 60, 255},
                                            kit::Rgba{30, 110, 60, 255}, kit::Rgba{90, 50, 130, 255}};

// Both ranges are clamped to the image, and a zero or negative size paints nothing.
void fill(kit::Image& image, int x, int y, int width, int height, kit::Rgba colour) {
  for (int row = std::max(0, y); row < std::min(image.height(), y + height); ++row) {
    for (int column = std::max(0, x); column < std::min(image.width(), x + width); ++column) {
      image.setPixel(column, row, colour);
    }
  }
}

void drawDigit(kit::Image& image, int digit, int left, int top, kit::Rgba ink) {
  const unsigned segments = kSegments[static_cast<std::size_t>(digit)];
  const int half = kDigitHeight / 2;
  // Bit n of the table entry switches on segment n, in the order named above.
  const auto on = [segments](int segment) { return (segments >> segment) & 1u; };
  if (on(0)) fill(image, left, top, kDigitWidth, kStroke, ink);
  if (on(1)) fill(image, left + kDigitWidth - kStroke, top, kStroke, half, ink);
  if (on(2)) fill(image, left + kDigitWidth - kStroke, top + half, kStroke, half, ink);
  if (on(3)) fill(image, left, top + kDigitHeight - kStroke, kDigitWidth, kStroke, ink);
  if (on(4)) fill(image, left, top + half, kStroke, half, ink);
  if (on(5)) fill(image, left, top, kStroke, half, ink);
  // The middle bar is centred on the half height: top + 20 - 5 / 2 = top + 18.
  if (on(6)) fill(image, left, top + half - kStroke / 2, kDigitWidth, kStroke, ink);
}

// An integer Bresenham walk that includes both ends. dy is kept negative so that one error term
// picks the x and y steps. Pixels off the image are skipped without ending the walk.
void drawLine(kit::Image& image, int x0, int y0, int x1, int y1, kit::Rgba colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  for (int error = dx + dy;;) {
    if (x0 >= 0 && x0 < image.width() && y0 >= 0 && y0 < image.height()) image.setPixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += stepX;
    if (twice <= dx) error += dx, y0 += stepY;
  }
}

}  // namespace

kit::Image CaptchaImage::draw() const {
  kit::Image image(kWidth, kHeight, 2.0);
  fill(image, 0, 0, kWidth, kHeight, kGround);
  std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> shade(150, 210);
  std::uniform_int_distribution<int> x(0, kWidth - 1);
  std::uniform_int_distribution<int> y(0, kHeight - 1);
  // One speck per 12 pixels: 168 x 62 / 12 = 868 specks.
  for (int speck = 0; speck < kWidth * kHeight / 12; ++speck) {
    const auto grey = static_cast<std::uint8_t>(shade(random));
    image.setPixel(x(random), y(random), {grey, grey, grey, 255});
  }
  std::uniform_int_distribution<int> jitter(-5, 5);
  // Each character gets an equal column. Four digits give a pitch of 42, so digit i starts at 42i
  // + 9 before a jitter of -5 to 5. The max keeps an empty answer from dividing by zero.
  const int pitch = kWidth / static_cast<int>(std::max<std::size_t>(digits_.size(), 1));
  for (std::size_t i = 0; i < digits_.size(); ++i) {
    const char digit = digits_[i];
    // A non-digit still uses up its column and its ink.
    if (digit < '0' || digit > '9') continue;
    const int left = static_cast<int>(i) * pitch + (pitch - kDigitWidth) / 2 + jitter(random);
    const int top = (kHeight - kDigitHeight) / 2 + jitter(random);
    drawDigit(image, digit - '0', left, top, kInks[i % kInks.size()]);
  }
  for (int line = 0; line < 3; ++line) drawLine(image, 0, y(random), kWidth - 1, y(random), {120, 120, 120, 255});
  return image;
}

}  // namespace shop::server::demo
