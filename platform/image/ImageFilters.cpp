/*
 * Blurs and gamma-adjusts images, each into a new image. Both blurs turn the source into float
 * planes of premultiplied colour (planesFrom), optionally framed by a transparent margin, run
 * separable passes along every row and then every column (forEachLine feeding convolve or
 * boxPass), and turn the planes back into straight-alpha pixels (imageFrom). Each pass copies a
 * line before rewriting it, so the planes can be updated in place. gammaAdjust works on the pixels
 * directly and needs no planes.
 */
#include "platform/image/ImageFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit {

namespace {

// Premultiplied RGBA as floats, so blurs do not bleed the colour of transparent pixels.
struct Planes {
  // Sizes of the planes, margin included, so they can exceed the source image.
  int width = 0, height = 0;
  std::vector<std::array<float, 4>> pixels;

  std::array<float, 4>& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Planes planesFrom(const Image& image, int margin) {
  Planes planes{image.width() + 2 * margin, image.height() + 2 * margin, {}};
  planes.pixels.assign(static_cast<std::size_t>(planes.width) * planes.height, {0, 0, 0, 0});
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba p = image.pixel(x, y);
      const float alpha = p.a / 255.0f;
      // Colour is scaled by alpha / 255 but alpha stays in 0-255, so (200, 100, 0, 128) becomes
      // about (100.4, 50.2, 0, 128).
      planes.at(x + margin, y + margin) = {p.r * alpha, p.g * alpha, p.b * alpha, float(p.a)};
    }
  }
  return planes;
}

std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

std::shared_ptr<Image> imageFrom(Planes& planes, double scale) {
  auto image = std::make_shared<Image>(planes.width, planes.height, scale);
  for (int y = 0; y < planes.height; ++y) {
    for (int x = 0; x < planes.width; ++x) {
      const auto& p = planes.at(x, y);
      const float alpha = std::clamp(p[3], 0.0f, 255.0f);
      // Undoes the premultiplication: (100.4, 50.2, 0, 128) times 255 / 128 gives back (200, 100,
      // 0, 128). Where alpha is 0 the colour becomes black.
      const float unpremultiply = alpha > 0 ? 255.0f / alpha : 0.0f;
      image->setPixel(
          x, y,
          {toByte(p[0] * unpremultiply), toByte(p[1] * unpremultiply), toByte(p[2] * unpremultiply), toByte(alpha)});
    }
  }
  return image;
}

// Calls visit(line) with an accessor for each row (horizontal) or column of the planes.
template <typename Visit>
void forEachLine(Planes& planes, bool horizontal, Visit visit) {
  const int lines = horizontal ? planes.height : planes.width;
  for (int l = 0; l < lines; ++l) {
    // Along a row i is x and l is y; along a column the two swap.
    visit([&](int i) -> std::array<float, 4>& { return horizontal ? planes.at(i, l) : planes.at(l, i); });
  }
}

// A 1-D kernel along rows or columns; beyond the planes lies nothing.
void convolve(Planes& planes, const std::vector<float>& kernel, bool horizontal) {
  const int reach = static_cast<int>(kernel.size() / 2);
  const int length = horizontal ? planes.width : planes.height;
  // Each line is copied before it is written, because later taps read values that pixel(i) = sum
  // would already have replaced.
  std::vector<std::array<float, 4>> line(length);
  forEachLine(planes, horizontal, [&](auto pixel) {
    for (int i = 0; i < length; ++i) line[i] = pixel(i);
    for (int i = 0; i < length; ++i) {
      std::array<float, 4> sum{0, 0, 0, 0};
      // Taps are clipped to the line, so pixels past the ends add nothing and the sum there covers
      // less than the whole kernel.
      for (int j = std::max(0, i - reach); j <= std::min(length - 1, i + reach); ++j) {
        for (int c = 0; c < 4; ++c) sum[c] += line[j][c] * kernel[j - i + reach];
      }
      pixel(i) = sum;
    }
  });
}

// A box of 2 x reach + 1 along rows or columns as a running sum; beyond the planes the edge repeats.
void boxPass(Planes& planes, int reach, bool horizontal) {
  const int length = horizontal ? planes.width : planes.height;
  const float weight = 1.0f / float(2 * reach + 1);
  std::vector<std::array<float, 4>> line(length);
  forEachLine(planes, horizontal, [&](auto pixel) {
    for (int i = 0; i < length; ++i) line[i] = pixel(i);
    auto at = [&](int i) -> const std::array<float, 4>& { return line[std::clamp(i, 0, length - 1)]; };
    // Kept in double, since the sum is carried from one pixel to the next over the whole line.
    std::array<double, 4> sum{0, 0, 0, 0};
    for (int j = -reach; j <= reach; ++j) {
      for (int c = 0; c < 4; ++c) sum[c] += at(j)[c];
    }
    for (int i = 0; i < length; ++i) {
      for (int c = 0; c < 4; ++c) pixel(i)[c] = float(sum[c]) * weight;
      // Slides the window by one: with reach 1, i = 0 covers line[0], line[0], line[1], and the
      // next step adds line[2] and drops the clamped line[0].
      for (int c = 0; c < 4; ++c) sum[c] += at(i + reach + 1)[c] - at(i - reach)[c];
    }
  });
}

std::vector<float> gaussianKernel(double sigma, int reach) {
  std::vector<float> kernel(2 * reach + 1);
  double total = 0;
  // Weights exp(-k^2 / 2 sigma^2), normalised on the next line so they sum to 1 and a flat area
  // keeps its value.
  for (int k = -reach; k <= reach; ++k) total += kernel[k + reach] = float(std::exp(-k * k / (2 * sigma * sigma)));
  for (auto& weight : kernel) weight = float(weight / total);
  return kernel;
}

}  // namespace

std::shared_ptr<Image> ImageFilters::boxBlur(const Image& image, int kernelSize, int passes) {
  if (image.empty()) return std::make_shared<Image>();
  // kernelSize 4 gives reach 2, a box of 5; a size below 2 gives reach 0 and leaves the pixels as
  // they were. With passes of 0 or less no pass runs.
  const int reach = std::max(0, kernelSize / 2);
  auto planes = planesFrom(image, 0);
  for (int pass = 0; pass < passes; ++pass) {
    boxPass(planes, reach, true);
    boxPass(planes, reach, false);
  }
  return imageFrom(planes, image.scale());
}

std::shared_ptr<Image> ImageFilters::gaussianBlur(const Image& image, double radius) {
  if (image.empty()) return std::make_shared<Image>();
  if (radius <= 0) return std::make_shared<Image>(image);
  // With radius 1.2, reach is ceil(3.6) = 4: a kernel of 9 taps and a margin of 4, so the result
  // is 8 pixels wider and higher.
  const int reach = static_cast<int>(std::ceil(3 * radius));
  const auto kernel = gaussianKernel(radius, reach);
  auto planes = planesFrom(image, reach);
  convolve(planes, kernel, true);
  convolve(planes, kernel, false);
  return imageFrom(planes, image.scale());
}

std::shared_ptr<Image> ImageFilters::gammaAdjust(const Image& image, double power) {
  // The copy keeps the size and scale; every pixel is then overwritten.
  auto adjusted = std::make_shared<Image>(image);
  // With power 2, c = 128 gives (128 / 255)^2 x 255, about 64.
  auto curve = [power](std::uint8_t c) { return toByte(float(std::pow(c / 255.0, power) * 255.0)); };
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba p = image.pixel(x, y);
      adjusted->setPixel(x, y, {curve(p.r), curve(p.g), curve(p.b), p.a});
    }
  }
  return adjusted;
}

}  // namespace kit
