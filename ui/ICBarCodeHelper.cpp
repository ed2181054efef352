/*
 * Scans QR codes with the camera and draws QR codes as images. One shared helper is presented by
 * the caller, builds a capture session limited to the scan frame, and shows a preview beneath a
 * bordered frame. On the first result it stops the camera, passes the text to the stored success
 * callback, and asks the presenter to dismiss it. Drawing encodes the text with libqrencode, then
 * fills one square per dark module, with a 3-module margin on each side.
 */
#include "ui/ICBarCodeHelper.h"

#include <cmath>

#include "platform/device/CapturePreviewView.h"
#include "platform/image/DrawingSurface.h"
#include "platform/image/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace shop {

namespace {

// The blank margin, counted in modules, around the code on each side.
constexpr int kQuietModules = 3;

// Lets a unique_ptr free the encoded code on every return path.
struct QrCodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::shared_ptr<ICBarCodeHelper> ICBarCodeHelper::shareInstance() {
  // Every caller gets the same helper, so its callbacks, session and presenter carry over from one
  // scan to the next.
  static const std::shared_ptr<ICBarCodeHelper> instance = std::make_shared<ICBarCodeHelper>();
  return instance;
}

void ICBarCodeHelper::scanningWith(const std::shared_ptr<kit::ViewController>& presenter, const kit::Rect& screenFrame,
                                   SuccessFn successBlock, FailedFn failedBlock) {
  // Empty callbacks do not replace stored ones, so a later call without them reuses the earlier
  // ones.
  if (successBlock) successBlock_ = std::move(successBlock);
  if (failedBlock) failedBlock_ = std::move(failedBlock);
  device_ = kit::CaptureDevice::defaultVideoDevice();
  if (!device_) {
    // Without a camera, the failure callback gets code 0 and the helper is neither presented nor
    // changed.
    if (failedBlock_) failedBlock_(0, "无法获取设备");
    return;
  }
  if (presenter) {
    delegate_ = presenter;
    // Already on show from an earlier scan that its presenter did not close: it takes the new chain in place.
    if (!presentingViewController()) presenter->presentViewController(shared_from_this(), true);
  }
  // The chain must exist before the preview, which is created from session_ and starts it.
  buildCaptureChain(screenFrame);
  showPreview(screenFrame);
}

void ICBarCodeHelper::buildCaptureChain(const kit::Rect& screenFrame) {
  input_ = std::make_shared<kit::CaptureDeviceInput>(kit::CaptureDeviceInput{device_});
  output_ = std::make_shared<kit::CaptureMetadataOutput>();
  // The helper receives the metadata results itself.
  output_->setMetadataObjectsDelegate(std::static_pointer_cast<ICBarCodeHelper>(shared_from_this()));
  // An earlier scan that its presenter closed still runs: its camera stops before this one starts.
  if (session_) session_->stopRunning();
  session_ = std::make_shared<kit::CaptureSession>();
  session_->setSessionPreset(kit::CaptureSession::kPresetHigh);
  // An input or output the session refuses is left out, and the session runs without it.
  if (session_->canAddInput(input_)) session_->addInput(input_);
  if (session_->canAddOutput(output_)) session_->addOutput(output_);
  output_->setMetadataObjectTypes({kit::CaptureMetadataOutput::kTypeQr});
  // The scan area is given as fractions of the main screen's bounds.
  output_->setRectOfInterest(rectOfInterest(screenFrame, kit::Screen::main().bounds().size));
}

void ICBarCodeHelper::showPreview(const kit::Rect& screenFrame) {
  preview_ = std::make_shared<kit::CapturePreviewView>(session_);
  preview_->setIdentifier("preview");
  preview_->setFrame(view()->bounds());
  preview_->setContentMode(kit::ContentMode::AspectFill);
  // Index 0 puts the camera image beneath the scan frame and every other subview.
  view()->insertSubview(preview_, 0);
  session_->startRunning();

  auto frame = std::make_shared<kit::View>(screenFrame);
  frame->setIdentifier("scanFrame");
  frame->setBackgroundColor(kit::Color::clear());
  frame->layer().borderWidth = 1;
  frame->layer().borderColor = kit::Color::black();
  view()->addSubview(frame);
}

kit::Rect ICBarCodeHelper::rectOfInterest(const kit::Rect& screenFrame, kit::Size screen) {
  // The order is y, x, height, width, each over the matching screen side. A frame (60, 100, 200,
  // 200) on 320 × 568 gives (0.176, 0.1875, 0.352, 0.625).
  return {screenFrame.y() / screen.height, screenFrame.x() / screen.width, screenFrame.height() / screen.height,
          screenFrame.width() / screen.width};
}

void ICBarCodeHelper::captureOutput_didOutputMetadataObjects_fromConnection(
    kit::CaptureMetadataOutput&, const std::vector<kit::MetadataObject>& objects) {
  // An empty batch is ignored. Otherwise the camera stops first, so no further result arrives, and
  // only the first object's text is passed on.
  if (objects.empty()) return;
  if (session_) session_->stopRunning();
  if (successBlock_) successBlock_(objects.front().stringValue);
  // Dismissal goes through the stored presenter, if it is still available.
  if (auto presenter = delegate()) presenter->dismissViewController(true);
}

std::shared_ptr<kit::Image> ICBarCodeHelper::getQrImageWithString(const std::string& text, float imageSize) {
  return getQrImageWithString(text, imageSize, kit::Color::black());
}

std::shared_ptr<kit::Image> ICBarCodeHelper::getQrImageWithString(const std::string& text, float imageSize,
                                                                  const kit::Color& fillColor) {
  // Empty text gives no image.
  if (text.empty()) return nullptr;
  // A size that is no number, or makes no pixel or far too many, would give the bitmap a size it cannot have.
  if (!std::isfinite(imageSize) || imageSize < 1 || imageSize >= kMaxImageSide + 1) return nullptr;
  // Version 0 lets the library choose the smallest version that fits. The text is encoded at the
  // lowest error-correction level, in 8-bit mode, case-sensitive.
  std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
  if (!code) return nullptr;
  // The pixel size is truncated, so 100.7 gives a 100 × 100 image.
  const int side = static_cast<int>(imageSize);
  // The surface's rows already run top down, so module row 0 lands at the top without flipping.
  kit::DrawingSurface context(side, side, 1);
  drawQRCode(*code, context, imageSize, fillColor);
  return context.image();
}

void ICBarCodeHelper::drawQRCode(const QRcode& code, kit::DrawingSurface& context, float size,
                                 const kit::Color& fillColor) {
  // The module edge comes from the untruncated size divided by the code width plus 6 margin
  // modules. For width 21 and size 270, that is 270 / 27 = 10, so the first module is drawn at
  // (30, 30).
  const auto edge = static_cast<float>(static_cast<double>(size) / (code.width + 2 * kQuietModules));
  const double s = edge;
  for (int row = 0; row < code.width; ++row) {
    for (int column = 0; column < code.width; ++column) {
      // In libqrencode's data, the lowest bit of each byte marks a dark module.
      if ((code.data[row * code.width + column] & 1) == 0) continue;
      context.addRect({(column + kQuietModules) * s, (row + kQuietModules) * s, s, s});
    }
  }
  // All squares are gathered into one path and filled in a single call with the chosen colour.
  context.setFillColor(fillColor);
  context.fillPath();
}

}  // namespace shop
