#pragma once

#include <memory>
#include <string>

#include "platform/device/CaptureSession.h"
#include "platform/ui/View.h"

namespace kit {

// What a capture session's camera sees, shown in a view; black on the desktop, where no camera picture streams.
// The content mode is how the picture fills the view.
class CapturePreviewView : public View {
 public:
  explicit CapturePreviewView(std::shared_ptr<CaptureSession> session);

  std::string kind() const override { return "CameraPreview"; }
  std::string describe() const override;

  const std::shared_ptr<CaptureSession>& session() const { return session_; }

 private:
  std::shared_ptr<CaptureSession> session_;
};

}  // namespace kit
