#pragma once

#include <optional>

#include "platform/device/ApplicationDelegate.h"

namespace kit {

// What became of one completion the device hub handed to the delegate: the phone expects exactly one call.
class FetchCompletionProbe {
 public:
  int calls() const { return calls_; }
  // The result of the first call.
  std::optional<FetchResult> result() const { return result_; }

  void record(FetchResult result) {
    if (calls_++ == 0) result_ = result;
  }

 private:
  int calls_ = 0;
  std::optional<FetchResult> result_;
};

}  // namespace kit
