#pragma once

#include <qrencode.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/CaptureDevice.h"
#include "platform/device/CaptureMetadataOutput.h"
#include "platform/device/CaptureSession.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace kit {
class CapturePreviewView;
class DrawingSurface;
class Image;
}  // namespace kit

namespace shop {

// Scans a QR code with the camera and hands back its text, as a screen shown modally over the one that asked;
// and draws the QR code of a text as an image. One scanner for the process; each scan builds a new capture chain
// and adds its preview and frame to the scanner's view. Main thread only.
class ICBarCodeHelper : public kit::ViewController, public kit::CaptureMetadataOutputDelegate {
 public:
  using SuccessFn = std::function<void(const std::string& code)>;
  using FailedFn = std::function<void(int code, const std::string& message)>;

  // Edge of the largest QR image drawn, in pixels; a bigger or meaningless size draws none.
  static constexpr int kMaxImageSide = 4096;

  static std::shared_ptr<ICBarCodeHelper> shareInstance();

  std::string className() const override { return "ICBarCodeHelper"; }

  // Starts scanning inside screenFrame (in screen points); an absent callback keeps the one held. Without a
  // camera only the failure callback hears of it. A presenter that is no screen shows nothing.
  void scanningWith(const std::shared_ptr<kit::ViewController>& presenter, const kit::Rect& screenFrame,
                    SuccessFn successBlock, FailedFn failedBlock);
  // The first code ends the scan.
  void captureOutput_didOutputMetadataObjects_fromConnection(kit::CaptureMetadataOutput& output,
                                                             const std::vector<kit::MetadataObject>& objects) override;

  // The QR code of the text in black, size x size pixels; none for an empty text or one that cannot be encoded.
  static std::shared_ptr<kit::Image> getQrImageWithString(const std::string& text, float imageSize);
  static std::shared_ptr<kit::Image> getQrImageWithString(const std::string& text, float imageSize,
                                                          const kit::Color& fillColor);
  // Fills the dark modules of the code, with a quiet zone of three modules around them.
  static void drawQRCode(const QRcode& code, kit::DrawingSurface& context, float size, const kit::Color& fillColor);

  // Where the scan frame lies in the camera picture, whose width runs along the screen's height.
  static kit::Rect rectOfInterest(const kit::Rect& screenFrame, kit::Size screen);

  const std::shared_ptr<kit::CaptureDevice>& device() const { return device_; }
  const std::shared_ptr<kit::CaptureDeviceInput>& input() const { return input_; }
  const std::shared_ptr<kit::CaptureMetadataOutput>& output() const { return output_; }
  const std::shared_ptr<kit::CaptureSession>& session() const { return session_; }
  const std::shared_ptr<kit::CapturePreviewView>& preview() const { return preview_; }
  std::shared_ptr<kit::ViewController> delegate() const { return delegate_.lock(); }
  const SuccessFn& successBlock() const { return successBlock_; }
  const FailedFn& failedBlock() const { return failedBlock_; }

 private:
  void buildCaptureChain(const kit::Rect& screenFrame);
  void showPreview(const kit::Rect& screenFrame);

  std::shared_ptr<kit::CaptureDevice> device_;
  std::shared_ptr<kit::CaptureDeviceInput> input_;
  std::shared_ptr<kit::CaptureMetadataOutput> output_;
  std::shared_ptr<kit::CaptureSession> session_;
  std::shared_ptr<kit::CapturePreviewView> preview_;
  std::weak_ptr<kit::ViewController> delegate_;
  SuccessFn successBlock_;
  FailedFn failedBlock_;
};

}  // namespace shop
