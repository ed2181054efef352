/*
 * Makes a black preview view that ignores touches and describes itself by whether its session
 * exists and is running.
 */
#include "platform/device/CapturePreviewView.h"

namespace kit {

CapturePreviewView::CapturePreviewView(std::shared_ptr<CaptureSession> session) : session_(std::move(session)) {
  setBackgroundColor(Color::black());
  setUserInteractionEnabled(false);
}

std::string CapturePreviewView::describe() const {
  return session_ && session_->isRunning() ? "camera on" : "camera off";
}

}  // namespace kit
