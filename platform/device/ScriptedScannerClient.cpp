/*
 * Fakes a code scanner. start and stop are logged, and each bumps a shared counter. recognise
 * posts codes tagged with the counter's current value, so they reach the answer only if no start
 * or stop came in between.
 */
#include "platform/device/ScriptedScannerClient.h"

#include <sstream>

#include "platform/core/RunLoop.h"

namespace kit {

void ScriptedScannerClient::start(const Rect& rectOfInterest, CodesAnswer answer) {
  std::ostringstream call;
  call << "start(" << rectOfInterest.x() << ", " << rectOfInterest.y() << ", " << rectOfInterest.width() << ", "
       << rectOfInterest.height() << ")";
  calls_.add(call.str());
  rectOfInterest_ = rectOfInterest;
  answer_ = std::move(answer);
  ++*scans_;
}

void ScriptedScannerClient::stop() {
  calls_.add("stop");
  answer_ = nullptr;
  ++*scans_;
}

bool ScriptedScannerClient::recognise(std::vector<std::string> texts) {
  // An empty list is refused, because an answer never carries empty codes.
  if (!answer_ || texts.empty()) return false;
  RunLoop::main()->post([scans = scans_, scan = *scans_, answer = answer_, texts = std::move(texts)]() mutable {
    if (*scans == scan) answer(std::move(texts));
  });
  return true;
}

}  // namespace kit
