#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace kit {

// The device's camera as a code scanner: whether there is one, and a scan running over it that looks for QR codes
// in a part of the camera picture. Recognised codes come later on the main loop.
class ScannerClient {
 public:
  // The texts of the codes seen in one look at the picture; never empty.
  using CodesAnswer = std::function<void(std::vector<std::string> codes)>;

  virtual ~ScannerClient() = default;

  // The process's client; a scripted one until the shop program or a test installs another.
  static std::shared_ptr<ScannerClient> current();
  static void setCurrent(std::shared_ptr<ScannerClient> client);

  virtual bool hasCamera() const = 0;
  // Starts scanning the rect of interest (fractions of the camera picture, whose long side is its width): every
  // sighting goes to answer until stop. A new start replaces the scan running.
  virtual void start(const Rect& rectOfInterest, CodesAnswer answer) = 0;
  virtual void stop() = 0;
};

}  // namespace kit
