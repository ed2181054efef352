/*
 * Writes each byte as two lowercase hex digits, high half first.
 */
#include "platform/device/DataDescription.h"

namespace kit {

std::string describeData(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "<";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Bytes 4, 8, 12 and so on get a blank before them; no bytes give "<>".
    if (i > 0 && i % 4 == 0) text += ' ';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0f];
  }
  return text + ">";
}

}  // namespace kit
