#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Json.h"
#include "platform/image/Image.h"

struct libdeflate_compressor;

namespace kit {

// PNG files made quickly, for pictures taken often (screen shots): rows unfiltered, compressed whole by libdeflate
// at its quickest level, a few times faster than zlib's quickest and on screens of flat colour no larger. Opaque
// pictures, as screens are, go without their alpha, a quarter less to compress. Its buffers are kept from one
// picture to the next: touching fresh memory costs more than compressing it.
class FastPngEncoder {
 public:
  // Writes row y of the picture, width x 4 bytes of RGBA with straight alpha, at rgba.
  using RowSource = std::function<void(int y, std::uint8_t* rgba)>;

  FastPngEncoder();
  ~FastPngEncoder();
  FastPngEncoder(FastPngEncoder&&) noexcept;
  FastPngEncoder& operator=(FastPngEncoder&&) noexcept;

  // None for an empty size.
  std::optional<Bytes> encode(int width, int height, const RowSource& rows);
  std::optional<Bytes> encode(const Image& image);

 private:
  struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const;
  };

  // The rows as the file holds them, each after its filter byte; with 3 channels, false at the first row that is
  // not wholly opaque.
  bool fill(int width, int height, const RowSource& rows, int channels);

  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor_;
  Bytes row_;
  Bytes filtered_;
  Bytes packed_;
};

}  // namespace kit
