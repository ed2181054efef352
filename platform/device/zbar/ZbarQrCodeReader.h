#pragma once

#include "platform/device/QrCodeReader.h"

namespace kit {

// QR codes read with zbar: what the module kit_qr_code_reader hands out.
class ZbarQrCodeReader : public QrCodeReader {
 public:
  std::vector<std::string> read(const Bytes& gray, int width, int height) override;
};

}  // namespace kit

// The module's one export: the reader, made once and kept for the process.
extern "C" __attribute__((visibility("default"))) kit::QrCodeReader* kit_qr_code_reader();
