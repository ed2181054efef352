/*
 * Holds at most one input and one output. Starting passes the output's rect of interest to the
 * input device's scanner client. Codes it reports become QR metadata objects for the output's
 * delegate. Destroying the session stops the client.
 */
#include "platform/device/CaptureSession.h"

#include <algorithm>

namespace kit {

CaptureSession::~CaptureSession() {
  stopRunning();
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const {
  // A null input, an input without a device, or a second input is refused, and addInput then
  // ignores it without a word.
  return input && input->device && !input_;
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
  if (canAddInput(input)) input_ = std::move(input);
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const {
  return output && !output_;
}

void CaptureSession::addOutput(std::shared_ptr<CaptureMetadataOutput> output) {
  if (canAddOutput(output)) output_ = std::move(output);
}

void CaptureSession::startRunning() {
  if (running_ || !input_) return;
  running_ = true;
  // With no output the whole picture, 0 to 1 on both axes, is scanned.
  const Rect interest = output_ ? output_->rectOfInterest() : Rect{0, 0, 1, 1};
  // The callback holds the session weakly, so codes reported after it is destroyed are dropped; a
  // session not owned by a shared_ptr gets an empty weak pointer and hears nothing.
  input_->device->client()->start(interest, [weak = weak_from_this()](std::vector<std::string> codes) {
    if (auto session = weak.lock()) session->sighted(codes);
  });
}

void CaptureSession::stopRunning() {
  if (!running_) return;
  running_ = false;
  // running_ only became true with an input set, so input_ is non-null here.
  input_->device->client()->stop();
}

void CaptureSession::sighted(const std::vector<std::string>& codes) {
  // Codes that arrive after stopping, with no output, or as an empty list are dropped.
  if (!running_ || !output_ || codes.empty()) return;
  const auto& types = output_->metadataObjectTypes();
  if (std::find(types.begin(), types.end(), CaptureMetadataOutput::kTypeQr) == types.end()) return;
  auto delegate = output_->delegate();
  if (!delegate) return;
  std::vector<MetadataObject> objects;
  for (const auto& code : codes) objects.push_back({CaptureMetadataOutput::kTypeQr, code});
  delegate->captureOutput_didOutputMetadataObjects_fromConnection(*output_, objects);
}

}  // namespace kit
