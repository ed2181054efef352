#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Json.h"

namespace kit {

// Whole-file reads and writes. A write goes to a temporary file that is flushed and renamed over the old
// one (mode 0600), so a failed write leaves the old file whole.
class AtomicFile {
 public:
  static bool write(const std::filesystem::path& file, const Bytes& bytes);
  static std::optional<Bytes> read(const std::filesystem::path& file);
};

}  // namespace kit
