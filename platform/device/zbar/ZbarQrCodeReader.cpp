#include "platform/device/zbar/ZbarQrCodeReader.h"

#include <zbar.h>

namespace kit {

std::vector<std::string> ZbarQrCodeReader::read(const Bytes& gray, int width, int height) {
  std::vector<std::string> texts;
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  // The bytes as encoded: the app's texts are UTF-8, which zbar's guessing at old code pages can get wrong.
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
  zbar::Image image(static_cast<unsigned>(width), static_cast<unsigned>(height), "Y800", gray.data(), gray.size());
  if (scanner.scan(image) <= 0) return texts;
  for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) texts.push_back(symbol->get_data());
  return texts;
}

}  // namespace kit

kit::QrCodeReader* kit_qr_code_reader() {
  static kit::ZbarQrCodeReader reader;
  return &reader;
}
