#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Prompter.h"
#include "platform/device/ScannerClient.h"

namespace kit {

class Image;

// The camera for a person running the app on the desktop: a scan becomes a question answered with the path of a
// PNG or JPEG file, the picture the camera sees inside the rect of interest; the QR codes in it are recognised
// with zbar (in a module opened at the first scan). A picture that cannot be read or holds no code is logged and
// the question is asked again while the scan runs. The camera is there until the person takes it away. Make it with
// std::make_shared: answers that come after it is gone are dropped.
class DesktopScannerClient : public ScannerClient, public std::enable_shared_from_this<DesktopScannerClient> {
 public:
  static constexpr const char* kTopic = "qr-camera";

  explicit DesktopScannerClient(std::shared_ptr<Prompter> prompter) : prompter_(std::move(prompter)) {}

  bool hasCamera() const override { return hasCamera_; }
  void start(const Rect& rectOfInterest, CodesAnswer answer) override;
  void stop() override;

  void setHasCamera(bool hasCamera) { hasCamera_ = hasCamera; }

  // The texts of the QR codes in the picture (composed over white); empty when there are none.
  static std::vector<std::string> recognise(const Image& picture);
  // Those of the picture in the file; none when the file is no picture or the reader's module cannot be loaded.
  static std::optional<std::vector<std::string>> recogniseFile(const std::string& path);

 private:
  void ask();
  void answered(const std::string& path);

  std::shared_ptr<Prompter> prompter_;
  bool hasCamera_ = true;
  bool asking_ = false;
  CodesAnswer answer_;
};

}  // namespace kit
