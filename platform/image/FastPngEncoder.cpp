/*
 * Builds a PNG from rows supplied by a callback. fill() copies the rows into filtered_, each after
 * filter byte 0; libdeflate compresses the whole buffer in one call into packed_ as a zlib stream;
 * encode() wraps that in the signature, IHDR, one IDAT and IEND. A first pass tries three channels
 * and, at the first row whose alpha is not all 255, a second pass redoes every row with four, so
 * rows up to that one are asked for twice. row_, filtered_ and packed_ keep their capacity between
 * calls, so calls on one encoder must not overlap.
 */
#include "platform/image/FastPngEncoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kit {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void appendBigEndian(Bytes& out, std::uint32_t value) {
  // Most significant byte first, as PNG needs: 266 becomes 00 00 01 0A.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void appendChunk(Bytes& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  appendBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  // The CRC starts at the type, leaving out the length written before it.
  appendBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

bool opaque(const std::uint8_t* rgba, std::size_t pixels) {
  // ANDing every pixel as a 32-bit word leaves the alpha byte at 255 only if each pixel's is;
  // copying back to bytes undoes any byte order. No pixels count as opaque.
  std::uint32_t all = ~0u;
  for (std::size_t x = 0; x < pixels; ++x) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, rgba + x * 4, 4);
    all &= pixel;
  }
  std::uint8_t channels[4];
  std::memcpy(channels, &all, 4);
  return channels[3] == 255;
}

}  // namespace

void FastPngEncoder::CompressorDeleter::operator()(libdeflate_compressor* compressor) const {
  libdeflate_free_compressor(compressor);
}

FastPngEncoder::FastPngEncoder() : compressor_(libdeflate_alloc_compressor(1)) {}
FastPngEncoder::~FastPngEncoder() = default;
FastPngEncoder::FastPngEncoder(FastPngEncoder&&) noexcept = default;
FastPngEncoder& FastPngEncoder::operator=(FastPngEncoder&&) noexcept = default;

std::optional<Bytes> FastPngEncoder::encode(int width, int height, const RowSource& rows) {
  // A failed compressor allocation leaves compressor_ null, so encoding gives none.
  if (width <= 0 || height <= 0 || !compressor_) return std::nullopt;
  const bool opaque = fill(width, height, rows, 3);
  if (!opaque) fill(width, height, rows, 4);
  // Sized to the library's bound, so compression has room; 0 from it still means failure.
  packed_.resize(libdeflate_zlib_compress_bound(compressor_.get(), filtered_.size()));
  const std::size_t packed =
      libdeflate_zlib_compress(compressor_.get(), filtered_.data(), filtered_.size(), packed_.data(), packed_.size());
  if (packed == 0) return std::nullopt;

  Bytes png(std::begin(kSignature), std::end(kSignature));
  // The signature, three chunks of 12 bytes of length, type and CRC, the 13-byte header and the
  // data.
  png.reserve(std::size(kSignature) + 3 * 12 + 13 + packed);
  Bytes header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits a channel, RGB or RGBA, deflate, the standard filters, not interlaced.
  header.insert(header.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});
  appendChunk(png, "IHDR", header.data(), header.size());
  appendChunk(png, "IDAT", packed_.data(), packed);
  appendChunk(png, "IEND", nullptr, 0);
  return png;
}

bool FastPngEncoder::fill(int width, int height, const RowSource& rows, int channels) {
  // One more byte a row for the filter: 100 pixels wide with 3 channels make 301 bytes.
  const std::size_t pixels = width, rowBytes = pixels * channels + 1;
  filtered_.resize(rowBytes * height);
  row_.resize(pixels * 4);
  for (int y = 0; y < height; ++y) {
    auto* out = filtered_.data() + rowBytes * y;
    *out++ = 0;  // filter: none
    if (channels == 4) {
      // With alpha kept, the source writes its row straight into place.
      rows(y, out);
      continue;
    }
    rows(y, row_.data());
    if (!opaque(row_.data(), pixels)) return false;
    // Four bytes a pixel copy in one move; the fourth is written over by the next pixel.
    for (std::size_t x = 0; x + 1 < pixels; ++x) std::memcpy(out + x * 3, row_.data() + x * 4, 4);
    // The last pixel copies three bytes, since a fourth would land past the row's end, beyond the
    // buffer on the last row.
    std::memcpy(out + (pixels - 1) * 3, row_.data() + (pixels - 1) * 4, 3);
  }
  return true;
}

std::optional<Bytes> FastPngEncoder::encode(const Image& image) {
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  // rgba() of an undecoded image decodes it whole first.
  return encode(image.width(), image.height(), [&image, rowBytes](int y, std::uint8_t* rgba) {
    std::copy_n(image.rgba().data() + rowBytes * y, rowBytes, rgba);
  });
}

}  // namespace kit
