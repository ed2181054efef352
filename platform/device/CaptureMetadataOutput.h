#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace kit {

class CaptureMetadataOutput;

// One code that a metadata output recognised.
struct MetadataObject {
  std::string type;  // "qr"
  std::string stringValue;

  bool operator==(const MetadataObject&) const = default;
};

// Who hears the codes a metadata output recognises, on the main loop.
class CaptureMetadataOutputDelegate {
 public:
  virtual ~CaptureMetadataOutputDelegate() = default;
  virtual void captureOutput_didOutputMetadataObjects_fromConnection(CaptureMetadataOutput& output,
                                                                     const std::vector<MetadataObject>& objects) = 0;
};

// The part of a capture session that recognises codes: which kinds, where in the picture (fractions of it, the
// whole by default), and whom it tells (not kept alive).
class CaptureMetadataOutput {
 public:
  static constexpr const char* kTypeQr = "qr";

  const std::vector<std::string>& metadataObjectTypes() const { return types_; }
  void setMetadataObjectTypes(std::vector<std::string> types) { types_ = std::move(types); }
  const Rect& rectOfInterest() const { return rectOfInterest_; }
  void setRectOfInterest(const Rect& rect) { rectOfInterest_ = rect; }
  std::shared_ptr<CaptureMetadataOutputDelegate> delegate() const { return delegate_.lock(); }
  void setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  std::vector<std::string> types_;
  Rect rectOfInterest_{0, 0, 1, 1};
  std::weak_ptr<CaptureMetadataOutputDelegate> delegate_;
};

}  // namespace kit
