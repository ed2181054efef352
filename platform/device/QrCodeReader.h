#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace kit {

// Reads QR codes in a picture. The reader lives in a module of its own with the library it needs, opened at the
// first scan, so a program that scans nothing loads none of it.
class QrCodeReader {
 public:
  static constexpr const char* kModuleFile = "kit_qr_code_reader.so";
  static constexpr const char* kFactory = "kit_qr_code_reader";

  virtual ~QrCodeReader() = default;

  // The module's reader, opened on first use; null, with a log line, when the module cannot be loaded.
  static QrCodeReader* shared();

  // The texts of the QR codes in a grey picture, one byte a pixel, rows packed; empty when there are none.
  virtual std::vector<std::string> read(const Bytes& gray, int width, int height) = 0;
};

}  // namespace kit
