/*
 * Holds pictures either as an RGBA buffer of their own or, when decoded from a file, as an
 * Undecoded that reads pixels only on demand. decode() reads just the header and checks it against
 * limits any thread may change, giving an image with size and scale but no pixels yet. forDrawing
 * then decodes a copy at the size a drawing needs, charged to the shared DecodedPictureBudget,
 * which may drop it through releasePixels; rgba() decodes the whole picture once, then lets go of
 * the file and the drawing copy. Named assets are found under a root folder, at 2x and then at 1x,
 * and cached by file under one mutex.
 */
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
#include "platform/image/DecodedPictureBudget.h"
#include "platform/image/FastPngEncoder.h"
#include "platform/image/PictureDecoder.h"
#include "platform/image/TurboJpegHandle.h"

namespace kit {

namespace {

// Guards the asset root and the asset cache.
std::mutex assetMutex;
// Atomic so decoding threads read the limits without a lock.
std::atomic<int> maxDecodedSide{Image::DecodeLimits{}.maxSide};
std::atomic<std::int64_t> maxDecodedPixels{Image::DecodeLimits{}.maxPixels};

std::filesystem::path& assetRootSetting() {
  // Read once, at first use: SHOP_ASSETS when set and not empty, else the built-in SHOP_ASSET_DIR;
  // setAssetRoot replaces it afterwards.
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
  // A file that cannot be opened gives none; otherwise all its bytes.
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool withinDecodeLimits(std::int64_t width, std::int64_t height) {
  const auto limits = Image::decodeLimits();
  // 64-bit sides keep the product from overflowing: 50000 x 50000 is 2.5 billion pixels, past a
  // 32-bit int.
  if (width <= limits.maxSide && height <= limits.maxSide && width * height <= limits.maxPixels) return true;
  Log::warning("refused to decode a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  return false;
}

std::shared_ptr<Image> loadAsset(const std::filesystem::path& file, double scale) {
  // Held across reading and decoding, so two threads asking for one file decode it once.
  std::lock_guard lock(assetMutex);
  auto& cache = assetCache();
  // A hit returns a new Image copied from the entry, so setName on it leaves the cache as it was.
  if (auto found = cache.find(file); found != cache.end()) return std::make_shared<Image>(found->second);
  auto data = readFile(file);
  if (!data) return nullptr;
  auto image = Image::decode(*data, scale);
  // A failed decode is not cached: the file is tried again next time.
  if (image) cache.emplace(file, *image);
  return image;
}

}  // namespace

// Its pixels for drawing are held under the decoded-picture budget.
class Image::Undecoded : public DecodedPictureBudget::Holder, public std::enable_shared_from_this<Undecoded> {
 public:
  Undecoded(std::shared_ptr<PictureFile> file, int width, int height, double scale);
  ~Undecoded() override;
  const Bytes& pixels();
  // None once the pixels were read whole: they are what is drawn.
  std::shared_ptr<const Image> forDrawing(int width, int height);
  bool awaitsDecoding();
  std::shared_ptr<const PictureFile> file();
  void releasePixels() override;

 private:
  std::shared_ptr<const Image> decodeForDrawing(int width, int height);

  std::mutex mutex_;
  std::shared_ptr<PictureFile> file_;
  int width_, height_;
  double scale_;
  std::once_flag decoded_;
  std::shared_ptr<const Image> whole_;
  std::shared_ptr<const Image> drawn_;
  bool failed_ = false;
};

Image::Image(int width, int height, double scale)
    : Image(width, height, Bytes(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4), scale) {}

Image::Image(int width, int height, Bytes rgba, double scale) {
  // Any bad argument leaves the image empty and drops the buffer: 2 x 2 pixels need exactly 16
  // bytes.
  if (width <= 0 || height <= 0 || scale <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
  width_ = width;
  height_ = height;
  scale_ = scale;
  rgba_ = std::move(rgba);
}

std::shared_ptr<Image> Image::named(const std::string& name) {
  const auto root = assetRoot();
  // The double-density file at scale 2 is tried first, then the plain one at 1.
  auto image = loadAsset(root / (name + "@2x.png"), 2.0);
  if (!image) image = loadAsset(root / (name + ".png"), 1.0);
  if (!image) {
    Log::warning("image asset \"" + name + "\" not found in " + root.string());
    image = std::make_shared<Image>();
  }
  // Named even when not found, so the display list shows which asset was asked for.
  image->setName(name);
  return image;
}

void Image::setAssetRoot(std::filesystem::path root) {
  std::lock_guard lock(assetMutex);
  assetRootSetting() = std::move(root);
  // Entries from the old root would otherwise still be served.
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
  return decode(std::make_shared<PictureFile>(std::move(data)), scale);
}

std::shared_ptr<Image> Image::decode(std::shared_ptr<PictureFile> file, double scale) {
  const auto bytes = file->bytes();
  const auto header = bytes ? PictureDecoder::readHeader(*bytes) : std::nullopt;
  // Only the header is read here; no bytes, no header, an empty size, a scale of 0 or less or a
  // size past the limits give none.
  if (!header || header->width <= 0 || header->height <= 0 || scale <= 0 ||
      !withinDecodeLimits(header->width, header->height)) {
    return nullptr;
  }
  auto image = std::make_shared<Image>();
  image->width_ = header->width;
  image->height_ = header->height;
  image->scale_ = scale;
  // shared_from_this in Undecoded::forDrawing needs it owned by a shared_ptr, as here.
  image->undecoded_ = std::make_shared<Undecoded>(std::move(file), header->width, header->height, scale);
  return image;
}

std::shared_ptr<const Image> Image::forDrawing(int width, int height) const {
  auto decoded = undecoded_ ? undecoded_->forDrawing(width, height) : nullptr;
  // Itself, not owned: the caller holds the image while it draws.
  return decoded ? decoded : std::shared_ptr<const Image>(std::shared_ptr<const Image>(), this);
}

bool Image::awaitsDecoding() const {
  return undecoded_ && undecoded_->awaitsDecoding();
}

std::shared_ptr<const PictureFile> Image::file() const {
  return undecoded_ ? undecoded_->file() : nullptr;
}

Image::Undecoded::Undecoded(std::shared_ptr<PictureFile> file, int width, int height, double scale)
    : file_(std::move(file)), width_(width), height_(height), scale_(scale) {}

Image::Undecoded::~Undecoded() {
  DecodedPictureBudget::shared().forget(this);
}

const Bytes& Image::Undecoded::pixels() {
  // call_once runs the whole decode once even with concurrent callers; the mutex also keeps it
  // apart from forDrawing and releasePixels.
  std::call_once(decoded_, [&] {
    std::lock_guard lock(mutex_);
    const auto bytes = file_->bytes();
    const auto header = bytes ? PictureDecoder::readHeader(*bytes) : std::nullopt;
    whole_ = header ? PictureDecoder::decode(*bytes, *header, width_, height_, scale_) : nullptr;
    // A failed decode, or one of another size, becomes transparent pixels of the header's size, so
    // rgba() always holds width x height x 4 bytes.
    if (!whole_ || whole_->width() != width_ || whole_->height() != height_) {
      Log::warning("a picture of " + std::to_string(width_) + " x " + std::to_string(height_) +
                   " pixels could not be decoded; it shows transparent");
      whole_ = std::make_shared<Image>(width_, height_, scale_);
    }
    // From here whole_ serves drawing, so the file, the drawing copy and its budget charge all go.
    file_.reset();
    drawn_.reset();
    DecodedPictureBudget::shared().forget(this);
  });
  return whole_->rgba();
}

std::shared_ptr<const Image> Image::Undecoded::forDrawing(int width, int height) {
  std::shared_ptr<const Image> drawn;
  {
    std::lock_guard lock(mutex_);
    if (whole_) return nullptr;
    // A copy serves any request it covers, capped at the picture's own size: for a 1000 x 800
    // picture, a 500 x 400 copy serves 300 x 200 but not 600 x 480, and a request of 2000 x 1600
    // counts as 1000 x 800.
    const bool enough =
        drawn_ && drawn_->width() >= std::min(width, width_) && drawn_->height() >= std::min(height, height_);
    // A failed decode's placeholder is reused at any size, so failure is not retried on every
    // draw.
    if (enough || (drawn_ && failed_)) drawn = drawn_;
  }
  if (drawn) {
    // Marks the copy as recently used in the budget.
    DecodedPictureBudget::shared().use(this);
    return drawn;
  }
  drawn = decodeForDrawing(width, height);
  // Charged after the lock is released, with the copy's size in bytes.
  if (drawn) DecodedPictureBudget::shared().charge(shared_from_this(), drawn->byteSize());
  return drawn;
}

std::shared_ptr<const Image> Image::Undecoded::decodeForDrawing(int width, int height) {
  std::lock_guard lock(mutex_);
  // pixels() may have run since the check in forDrawing; while whole_ is null, file_ is still
  // held.
  if (whole_) return nullptr;
  const auto bytes = file_->bytes();
  const auto header = bytes ? PictureDecoder::readHeader(*bytes) : std::nullopt;
  std::shared_ptr<const Image> decoded =
      header ? PictureDecoder::decode(*bytes, *header, width, height, scale_) : nullptr;
  if (!decoded) {
    if (!failed_) {
      Log::warning("a picture of " + std::to_string(width_) + " x " + std::to_string(height_) +
                   " pixels could not be decoded; it shows transparent");
    }
    failed_ = true;
    // One transparent pixel at scale scale_ / width_ keeps the picture's width in points: 300
    // pixels at scale 3 are 100 points, as is 1 pixel at scale 0.01.
    decoded = std::make_shared<Image>(1, 1, scale_ / width_);
  }
  drawn_ = decoded;
  return decoded;
}

bool Image::Undecoded::awaitsDecoding() {
  std::lock_guard lock(mutex_);
  // Also true again after the budget dropped the drawing copy.
  return !whole_ && !drawn_;
}

std::shared_ptr<const PictureFile> Image::Undecoded::file() {
  std::lock_guard lock(mutex_);
  return file_;
}

void Image::Undecoded::releasePixels() {
  std::lock_guard lock(mutex_);
  // Called by the budget; holders of the copy keep theirs, and the next forDrawing decodes anew.
  drawn_.reset();
}

std::shared_ptr<Image> Image::filled(int width, int height, Rgba colour, double scale) {
  auto image = std::make_shared<Image>(width, height, scale);
  // An invalid size leaves the buffer empty and the loop does nothing.
  for (std::size_t i = 0; i < image->rgba_.size(); i += 4) {
    image->rgba_[i] = colour.r;
    image->rgba_[i + 1] = colour.g;
    image->rgba_[i + 2] = colour.b;
    image->rgba_[i + 3] = colour.a;
  }
  return image;
}

const Bytes& Image::rgba() const {
  // For an undecoded image this decodes it whole, after which drawing uses those pixels too.
  return undecoded_ ? undecoded_->pixels() : rgba_;
}

Rgba Image::pixel(int x, int y) const {
  // Outside the picture gives a default Rgba.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const auto* p = &rgba()[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (undecoded_) {
    // The pixels are copied into a buffer of the image's own first, so the change leaves the
    // shared Undecoded as it was.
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
  // Clamped to the picture: cropping (-10, -10, 50, 50) from 100 x 100 gives 40 x 40 from the
  // corner; no overlap gives none.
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
  // SOURCE replaces the target's pixels, alpha included, rather than blending over them.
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
    // Rounded to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (int c = 0; c < 3; ++c) rgb[o + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
  }
  TurboJpegHandle jpeg{tjInitCompress()};
  if (!jpeg.handle) return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Quality 0 to 1 maps onto 1 to 100: 0.85 gives 85; values outside are clamped.
  const int level = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
  // Pitch 0 means rows of width x 3 bytes; 4:4:4 keeps the colour at full resolution. On failure
  // the library may still have allocated out, hence tjFree.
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
  // A new encoder each call, so none of its buffers are kept between pictures.
  if (compression == PngCompression::Fast) return FastPngEncoder().encode(*this);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  Bytes bytes;
  // A guess of a quarter of the raw size, so that small outputs seldom reallocate.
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
    // libpng takes a non-const pointer; rows are read from rgba(), decoding an undecoded image on
    // the first row.
    png_write_row(png, const_cast<png_bytep>(rgba().data() + rowBytes * static_cast<std::size_t>(row)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace kit
