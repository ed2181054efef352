#include "platform/image/Image.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/image/CairoImage.h"
#include "platform/image/FastPngEncoder.h"

namespace kit {

namespace {

std::mutex assetMutex;
std::atomic<int> maxDecodedSide{Image::DecodeLimits{}.maxSide};
std::atomic<std::int64_t> maxDecodedPixels{Image::DecodeLimits{}.maxPixels};

std::filesystem::path& assetRootSetting() {
  static std::filesystem::path root = [] {
    const char* fromEnvironment = std::getenv("SHOP_ASSETS");
    return std::filesystem::path(fromEnvironment && *fromEnvironment ? fromEnvironment : SHOP_ASSET_DIR);
  }();
  return root;
}

// Decoded assets by file, so screens that ask for the same icon again do not decode it again.
std::map<std::filesystem::path, Image>& assetCache() {
  static std::map<std::filesystem::path, Image> cache;
  return cache;
}

std::optional<Bytes> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool withinDecodeLimits(std::int64_t width, std::int64_t height) {
  const auto limits = Image::decodeLimits();
  if (width <= limits.maxSide && height <= limits.maxSide && width * height <= limits.maxPixels) return true;
  Log::warning("refused to decode a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  return false;
}

bool isPng(const Bytes& data) {
  return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool isJpeg(const Bytes& data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

struct PictureSize {
  int width = 0;
  int height = 0;
};

std::optional<PictureSize> pngSize(const Bytes& data) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return std::nullopt;
  png_image_free(&png);
  return PictureSize{static_cast<int>(png.width), static_cast<int>(png.height)};
}

bool decodePng(const Bytes& data, Bytes& pixels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return false;
  png.format = PNG_FORMAT_RGBA;
  if (PNG_IMAGE_SIZE(png) == pixels.size() && png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    return true;
  }
  png_image_free(&png);
  return false;
}

struct TurboJpegHandle {
  tjhandle handle;
  ~TurboJpegHandle() {
    if (handle) tjDestroy(handle);
  }
};

std::optional<PictureSize> jpegSize(const Bytes& data) {
  TurboJpegHandle jpeg{tjInitDecompress()};
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  auto* source = const_cast<unsigned char*>(data.data());
  if (!jpeg.handle ||
      tjDecompressHeader3(jpeg.handle, source, data.size(), &width, &height, &subsampling, &colourspace) != 0) {
    return std::nullopt;
  }
  return PictureSize{width, height};
}

bool decodeJpeg(const Bytes& data, int width, int height, Bytes& pixels) {
  TurboJpegHandle jpeg{tjInitDecompress()};
  auto* source = const_cast<unsigned char*>(data.data());
  return jpeg.handle &&
         tjDecompress2(jpeg.handle, source, data.size(), pixels.data(), width, 0, height, TJPF_RGBA, 0) == 0;
}

std::shared_ptr<Image> loadAsset(const std::filesystem::path& file, double scale) {
  std::lock_guard lock(assetMutex);
  auto& cache = assetCache();
  if (auto found = cache.find(file); found != cache.end()) return std::make_shared<Image>(found->second);
  auto data = readFile(file);
  if (!data) return nullptr;
  auto image = Image::decode(*data, scale);
  if (image) cache.emplace(file, *image);
  return image;
}

}  // namespace

Image::Image(int width, int height, double scale)
    : Image(width, height, Bytes(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4), scale) {}

Image::Image(int width, int height, Bytes rgba, double scale) {
  if (width <= 0 || height <= 0 || scale <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
  width_ = width;
  height_ = height;
  scale_ = scale;
  rgba_ = std::move(rgba);
}

std::shared_ptr<Image> Image::named(const std::string& name) {
  const auto root = assetRoot();
  auto image = loadAsset(root / (name + "@2x.png"), 2.0);
  if (!image) image = loadAsset(root / (name + ".png"), 1.0);
  if (!image) {
    Log::warning("image asset \"" + name + "\" not found in " + root.string());
    image = std::make_shared<Image>();
  }
  image->setName(name);
  return image;
}

void Image::setAssetRoot(std::filesystem::path root) {
  std::lock_guard lock(assetMutex);
  assetRootSetting() = std::move(root);
  assetCache().clear();
}

std::filesystem::path Image::assetRoot() {
  std::lock_guard lock(assetMutex);
  return assetRootSetting();
}

Image::DecodeLimits Image::decodeLimits() {
  return {maxDecodedSide.load(), maxDecodedPixels.load()};
}

void Image::setDecodeLimits(DecodeLimits limits) {
  maxDecodedSide = limits.maxSide;
  maxDecodedPixels = limits.maxPixels;
}

std::shared_ptr<Image> Image::decode(Bytes data, double scale) {
  const auto format = isPng(data) ? Undecoded::Format::Png : Undecoded::Format::Jpeg;
  const auto size = isPng(data) ? pngSize(data) : isJpeg(data) ? jpegSize(data) : std::nullopt;
  if (!size || size->width <= 0 || size->height <= 0 || scale <= 0 || !withinDecodeLimits(size->width, size->height)) {
    return nullptr;
  }
  auto image = std::make_shared<Image>();
  image->width_ = size->width;
  image->height_ = size->height;
  image->scale_ = scale;
  image->undecoded_ = std::make_shared<Undecoded>(format, std::move(data));
  return image;
}

const Bytes& Image::Undecoded::pixels(int width, int height) {
  std::call_once(decoded_, [&] {
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    const bool decoded = format_ == Format::Png ? decodePng(file_, pixels_) : decodeJpeg(file_, width, height, pixels_);
    if (!decoded) {
      Log::warning("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels could not be decoded; it shows transparent");
      std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    }
    file_ = Bytes();
  });
  return pixels_;
}

std::shared_ptr<Image> Image::filled(int width, int height, Rgba colour, double scale) {
  auto image = std::make_shared<Image>(width, height, scale);
  for (std::size_t i = 0; i < image->rgba_.size(); i += 4) {
    image->rgba_[i] = colour.r;
    image->rgba_[i + 1] = colour.g;
    image->rgba_[i + 2] = colour.b;
    image->rgba_[i + 3] = colour.a;
  }
  return image;
}

Rgba Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const auto* p = &rgba()[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (undecoded_) {
    rgba_ = rgba();
    undecoded_.reset();
  }
  auto* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

std::shared_ptr<Image> Image::cropped(int x, int y, int width, int height) const {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
  if (right <= left || bottom <= top) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 4;
  Bytes pixels;
  pixels.reserve(rowBytes * (bottom - top));
  for (int row = top; row < bottom; ++row) {
    auto start = rgba().begin() + (static_cast<std::ptrdiff_t>(row) * width_ + left) * 4;
    pixels.insert(pixels.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return std::make_shared<Image>(right - left, bottom - top, std::move(pixels), scale_);
}

std::shared_ptr<Image> Image::scaled(int width, int height, double scale) const {
  if (empty() || width <= 0 || height <= 0 || scale <= 0) return nullptr;
  auto source = CairoImage::surfaceFrom(*this);
  auto target = CairoImage::makeSurface(width, height);
  auto* cr = cairo_create(target.get());
  cairo_scale(cr, static_cast<double>(width) / width_, static_cast<double>(height) / height_);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return CairoImage::imageFrom(target.get(), scale);
}

std::optional<Bytes> Image::encodeJpeg(double quality) const {
  if (empty()) return std::nullopt;
  // JPEG has no alpha: colours are laid over black, as a premultiplied bitmap would give them.
  Bytes rgb(static_cast<std::size_t>(width_) * height_ * 3);
  const Bytes& rgba = this->rgba();
  for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
    const unsigned alpha = rgba[i + 3];
    for (int c = 0; c < 3; ++c) rgb[o + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
  }
  TurboJpegHandle jpeg{tjInitCompress()};
  if (!jpeg.handle) return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int level = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
  if (tjCompress2(jpeg.handle, rgb.data(), width_, 0, height_, TJPF_RGB, &out, &size, TJSAMP_444, level, 0) != 0) {
    tjFree(out);
    return std::nullopt;
  }
  Bytes bytes(out, out + size);
  tjFree(out);
  return bytes;
}

std::optional<Bytes> Image::encodePng(PngCompression compression) const {
  if (empty()) return std::nullopt;
  if (compression == PngCompression::Fast) return FastPngEncoder().encode(*this);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  Bytes bytes;
  bytes.reserve(byteSize() / 4);
  // Rows are handed over as they are, written once into a growing buffer (libpng reports errors by longjmp).
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp writer, png_bytep data, png_size_t size) {
        auto* out = static_cast<Bytes*>(png_get_io_ptr(writer));
        out->insert(out->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int row = 0; row < height_; ++row) {
    png_write_row(png, const_cast<png_bytep>(rgba().data() + rowBytes * static_cast<std::size_t>(row)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace kit
