#pragma once

#include <memory>
#include <string>

#include "platform/device/CaptureDevice.h"
#include "platform/device/CaptureMetadataOutput.h"

namespace kit {

// Joins a camera input and a metadata output: while it runs, the codes the camera sees in the output's rect of
// interest go to the output's delegate, when the output looks for QR codes. One input and one output at most.
// Main loop only.
class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
 public:
  static constexpr const char* kPresetHigh = "high";

  ~CaptureSession();

  const std::string& sessionPreset() const { return preset_; }
  void setSessionPreset(std::string preset) { preset_ = std::move(preset); }

  bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
  void addInput(std::shared_ptr<CaptureDeviceInput> input);
  bool canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const;
  void addOutput(std::shared_ptr<CaptureMetadataOutput> output);
  const std::shared_ptr<CaptureDeviceInput>& input() const { return input_; }
  const std::shared_ptr<CaptureMetadataOutput>& output() const { return output_; }

  // Starting without an input does nothing; so does starting or stopping twice.
  void startRunning();
  void stopRunning();
  bool isRunning() const { return running_; }

 private:
  void sighted(const std::vector<std::string>& codes);

  std::string preset_ = kPresetHigh;
  std::shared_ptr<CaptureDeviceInput> input_;
  std::shared_ptr<CaptureMetadataOutput> output_;
  bool running_ = false;
};

}  // namespace kit
