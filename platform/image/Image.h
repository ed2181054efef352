#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/image/PictureFile.h"

namespace kit {

// One pixel, 0-255 per channel, alpha not premultiplied.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A bitmap: width x height pixels, RGBA8 row-major with straight (not premultiplied) alpha, so pixels read
// back exactly as they were written and encode without conversion. Points are pixels divided by the scale.
// Named assets keep their name, even when the file is missing.
class Image {
 public:
  Image() = default;
  // All pixels transparent.
  Image(int width, int height, double scale = 1.0);
  // rgba holds width x height x 4 bytes; anything else gives an empty image.
  Image(int width, int height, Bytes rgba, double scale = 1.0);

  // assets/<name>.png, or <name>@2x.png at scale 2 when present. A missing asset gives an empty image that keeps
  // the name, and a log line.
  static std::shared_ptr<Image> named(const std::string& name);
  // Where named assets are read; the repository's assets/ unless SHOP_ASSETS or this setter says otherwise.
  static void setAssetRoot(std::filesystem::path root);
  static std::filesystem::path assetRoot();

  // The largest picture decode takes, checked against the file's header before any pixel is allocated: a small
  // file can claim a picture of gigabytes, and no screen shows more than a few thousand pixels a side.
  struct DecodeLimits {
    int maxSide = 4096;
    std::int64_t maxPixels = 4096 * 4096;
  };
  static DecodeLimits decodeLimits();
  static void setDecodeLimits(DecodeLimits limits);

  // PNG or JPEG bytes; none when their header reads as neither or the picture is beyond the decode limits. The
  // pixels are decoded when first drawn or read, so a picture never shown costs only its file (nothing, once that
  // is on disk: see PictureFile); one whose body then fails to decode is transparent, with a log line. Drawing decodes
  // no more pixels than it shows (see forDrawing); reading the pixels decodes them whole, and keeps them.
  static std::shared_ptr<Image> decode(Bytes data, double scale = 1.0);
  // The same from a picture file shared with its owner (the disk cache's write), which may hold it on disk.
  static std::shared_ptr<Image> decode(std::shared_ptr<PictureFile> file, double scale = 1.0);
  // A width x height image (in pixels) wholly of one colour.
  static std::shared_ptr<Image> filled(int width, int height, Rgba colour, double scale = 1.0);

  int width() const { return width_; }
  int height() const { return height_; }
  double scale() const { return scale_; }
  double pointWidth() const { return width_ / scale_; }
  double pointHeight() const { return height_ / scale_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const Bytes& rgba() const;
  Rgba pixel(int x, int y) const;
  void setPixel(int x, int y, Rgba colour);
  // What the pixels take, decoded or not yet.
  std::size_t byteSize() const { return static_cast<std::size_t>(width_) * height_ * 4; }

  // The pixels to draw this image with over width x height pixels of a screen. Mostly the image itself; for a
  // picture not yet read whole, its file decoded no larger than needed (smaller than the picture, scaled so that
  // its size in points is the same), kept under the shared DecodedPictureBudget and decoded again once released.
  std::shared_ptr<const Image> forDrawing(int width, int height) const;
  // Whether drawing it now would decode it: a picture never drawn or read, or released since.
  bool awaitsDecoding() const;
  // The file its pixels decode from, until they are read whole; none for an image made of pixels.
  std::shared_ptr<const PictureFile> file() const;

  // The part inside (x, y, width, height) in pixels, clipped to the image; none when nothing is left.
  std::shared_ptr<Image> cropped(int x, int y, int width, int height) const;
  // Resampled (smoothly) to width x height pixels at the given scale; none for an empty size or image.
  std::shared_ptr<Image> scaled(int width, int height, double scale) const;
  std::shared_ptr<Image> scaled(int width, int height) const { return scaled(width, height, scale_); }

  // quality from 0 (smallest) to 1 (best); JPEG carries no alpha. None for an empty image.
  std::optional<Bytes> encodeJpeg(double quality) const;
  // Small: the smallest file zlib makes in reasonable time. Fast: unfiltered rows through libdeflate's quickest
  // level, several times quicker, for pictures taken often (screen shots); on flat screen pictures it is no larger.
  enum class PngCompression { Small, Fast };
  std::optional<Bytes> encodePng(PngCompression compression = PngCompression::Small) const;

 private:
  // A picture's file kept while it has not been read whole, and its pixels; copies of the image share it.
  class Undecoded;

  int width_ = 0;
  int height_ = 0;
  double scale_ = 1.0;
  std::string name_;
  Bytes rgba_;
  std::shared_ptr<Undecoded> undecoded_;
};

}  // namespace kit
