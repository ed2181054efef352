#include "platform/image/PictureDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include "platform/image/TurboJpegHandle.h"

namespace kit {

namespace {

bool isPng(const Bytes& data) {
  return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool isJpeg(const Bytes& data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

int cells(int length, int factor) {
  return (length + factor - 1) / factor;
}

// Averages square cells of factor x factor pixels of RGBA rows, given in order, into one pixel each (the last
// row and column of cells take what is left). Colours are weighed by their alpha, so transparent pixels lend a
// cell none of their colour.
class CellAverager {
 public:
  CellAverager(int width, int height, int factor)
      : width_(width), factor_(factor), outWidth_(cells(width, factor)), sums_(outWidth_ * 4u) {
    out_.reserve(static_cast<std::size_t>(outWidth_) * cells(height, factor) * 4);
  }

  int outWidth() const { return outWidth_; }

  void addRow(const std::uint8_t* rgba) {
    for (int x = 0; x < width_; ++x, rgba += 4) {
      const std::uint64_t alpha = rgba[3];
      std::uint64_t* sum = &sums_[static_cast<std::size_t>(x / factor_) * 4];
      sum[0] += rgba[0] * alpha;
      sum[1] += rgba[1] * alpha;
      sum[2] += rgba[2] * alpha;
      sum[3] += alpha;
    }
    if (++rows_ == factor_) flush();
  }

  Bytes finish() {
    if (rows_ > 0) flush();
    return std::move(out_);
  }

 private:
  void flush() {
    for (int cell = 0; cell < outWidth_; ++cell) {
      std::uint64_t* sum = &sums_[static_cast<std::size_t>(cell) * 4];
      const std::uint64_t count = static_cast<std::uint64_t>(std::min(factor_, width_ - cell * factor_)) * rows_;
      const std::uint64_t alpha = sum[3];
      for (int c = 0; c < 3; ++c) out_.push_back(alpha ? static_cast<std::uint8_t>((sum[c] + alpha / 2) / alpha) : 0);
      out_.push_back(static_cast<std::uint8_t>((alpha + count / 2) / count));
      std::fill_n(sum, 4, 0);
    }
    rows_ = 0;
  }

  int width_, factor_, outWidth_;
  int rows_ = 0;
  std::vector<std::uint64_t> sums_;
  Bytes out_;
};

// The largest whole factor that leaves at least wanted pixels each way. Past the picture's longer side every factor
// leaves one cell, which a picture a pixel wide or high always has enough of.
int reductionFactor(const PictureDecoder::Header& header, int width, int height) {
  const int most = std::max(header.width, header.height);
  int factor = 1;
  while (factor < most && cells(header.width, factor + 1) >= width && cells(header.height, factor + 1) >= height) {
    ++factor;
  }
  return factor;
}

bool decodeWholePng(const Bytes& file, Bytes& pixels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return false;
  png.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return true;
  png_image_free(&png);
  return false;
}

// A PNG's rows one at a time as 8-bit RGBA. libpng reports errors by longjmp, so each step that can fail sets
// its own jump and keeps no local state across it.
class PngRowReader {
 public:
  explicit PngRowReader(const Bytes& file) : file_(file) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, ignored);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
  }
  ~PngRowReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // Reads the header and asks for RGBA rows; false for a file that does not read so far, or an interlaced one
  // (its rows come in several passes).
  bool start(int width) {
    if (!info_) return false;
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_read_fn(png_, this, read);
    png_read_info(png_, info_);
    if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) return false;
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png_, info_);
    return png_get_rowbytes(png_, info_) == static_cast<std::size_t>(width) * 4;
  }

  bool readRow(std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_row(png_, row, nullptr);
    return true;
  }

 private:
  static void read(png_structp png, png_bytep data, png_size_t size) {
    auto* self = static_cast<PngRowReader*>(png_get_io_ptr(png));
    if (self->file_.size() - self->offset_ < size) png_error(png, "the file ends early");
    std::copy_n(self->file_.data() + self->offset_, size, data);
    self->offset_ += size;
  }
  static void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void ignored(png_structp, png_const_charp) {}

  const Bytes& file_;
  std::size_t offset_ = 0;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

std::optional<Bytes> decodePng(const Bytes& file, const PictureDecoder::Header& header, int factor) {
  Bytes whole;
  if (factor == 1) return decodeWholePng(file, whole) ? std::optional(std::move(whole)) : std::nullopt;
  CellAverager averager(header.width, header.height, factor);
  PngRowReader reader(file);
  if (reader.start(header.width)) {
    Bytes row(static_cast<std::size_t>(header.width) * 4);
    for (int y = 0; y < header.height; ++y) {
      if (!reader.readRow(row.data())) return std::nullopt;
      averager.addRow(row.data());
    }
    return averager.finish();
  }
  // Interlaced: whole, then averaged.
  if (!decodeWholePng(file, whole)) return std::nullopt;
  for (int y = 0; y < header.height; ++y)
    averager.addRow(whole.data() + static_cast<std::size_t>(y) * header.width * 4);
  return averager.finish();
}

// The smallest of libjpeg-turbo's scaling factors up to 1 that leaves at least the wanted pixels each way.
tjscalingfactor jpegScaling(const PictureDecoder::Header& header, int width, int height) {
  tjscalingfactor best{1, 1};
  int count = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&count);
  for (int i = 0; factors && i < count; ++i) {
    const auto factor = factors[i];
    if (factor.num > factor.denom || TJSCALED(header.width, factor) < width ||
        TJSCALED(header.height, factor) < height) {
      continue;
    }
    if (TJSCALED(header.width, factor) < TJSCALED(header.width, best)) best = factor;
  }
  return best;
}

std::optional<Bytes> decodeJpeg(const Bytes& file, int width, int height) {
  TurboJpegHandle jpeg{tjInitDecompress()};
  Bytes pixels(static_cast<std::size_t>(width) * height * 4);
  auto* source = const_cast<unsigned char*>(file.data());
  if (!jpeg.handle ||
      tjDecompress2(jpeg.handle, source, file.size(), pixels.data(), width, 0, height, TJPF_RGBA, 0) != 0) {
    return std::nullopt;
  }
  return pixels;
}

}  // namespace

std::optional<PictureDecoder::Header> PictureDecoder::readHeader(const Bytes& file) {
  if (isPng(file)) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
    png_image_free(&png);
    return Header{Format::Png, static_cast<int>(png.width), static_cast<int>(png.height)};
  }
  if (!isJpeg(file)) return std::nullopt;
  TurboJpegHandle jpeg{tjInitDecompress()};
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  auto* source = const_cast<unsigned char*>(file.data());
  if (!jpeg.handle ||
      tjDecompressHeader3(jpeg.handle, source, file.size(), &width, &height, &subsampling, &colourspace) != 0) {
    return std::nullopt;
  }
  return Header{Format::Jpeg, width, height};
}

std::shared_ptr<Image> PictureDecoder::decode(const Bytes& file, const Header& header, int width, int height,
                                              double scale) {
  width = std::clamp(width, 1, header.width);
  height = std::clamp(height, 1, header.height);
  int outWidth = header.width, outHeight = header.height;
  std::optional<Bytes> pixels;
  if (header.format == Format::Png) {
    const int factor = reductionFactor(header, width, height);
    outWidth = cells(header.width, factor);
    outHeight = cells(header.height, factor);
    pixels = decodePng(file, header, factor);
  } else {
    const auto scaling = jpegScaling(header, width, height);
    outWidth = TJSCALED(header.width, scaling);
    outHeight = TJSCALED(header.height, scaling);
    pixels = decodeJpeg(file, outWidth, outHeight);
  }
  if (!pixels) return nullptr;
  auto image = std::make_shared<Image>(outWidth, outHeight, std::move(*pixels), scale * outWidth / header.width);
  return image->empty() ? nullptr : image;
}

}  // namespace kit
