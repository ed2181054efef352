/*
 * Gives the process's one QR code reader from its loadable module.
 */
#include "platform/device/QrCodeReader.h"

#include "platform/core/LoadableModule.h"

namespace kit {

QrCodeReader* QrCodeReader::shared() {
  // The static is set once, so a failed load stays null for the rest of the process.
  static QrCodeReader* const reader = LoadableModule::create<QrCodeReader>(kModuleFile, kFactory);
  return reader;
}

}  // namespace kit
