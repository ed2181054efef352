#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/ScannerClient.h"

namespace kit {

// A camera that a test sets up (there or not) and that sees the codes the test shows it. It is there until said
// otherwise.
class ScriptedScannerClient : public ScannerClient {
 public:
  bool hasCamera() const override { return hasCamera_; }
  void start(const Rect& rectOfInterest, CodesAnswer answer) override;
  void stop() override;

  void setHasCamera(bool hasCamera) { hasCamera_ = hasCamera; }

  // "start(0.208333, 0.125, 0.5, 0.75)", "stop".
  const std::vector<std::string>& calls() const { return calls_.calls(); }
  bool isRunning() const { return static_cast<bool>(answer_); }
  const Rect& rectOfInterest() const { return rectOfInterest_; }

  // The camera sees codes with these texts; they come on a later turn of the main loop, unless the scan has stopped
  // by then. False when no scan runs or no text is given.
  bool recognise(std::vector<std::string> texts);

 private:
  bool hasCamera_ = true;
  CallLog calls_;
  Rect rectOfInterest_;
  CodesAnswer answer_;
  // Counts starts and stops, so a sighting still on its way to a scan that has ended is dropped.
  std::shared_ptr<unsigned> scans_ = std::make_shared<unsigned>(0);
};

}  // namespace kit
