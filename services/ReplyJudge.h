#pragma once

#include <optional>

#include "platform/core/Json.h"
#include "services/NetCallbacks.h"

namespace shop {

// How a reply body becomes a success or a failure: pure, so that it is read and tried apart from the network.
class ReplyJudge {
 public:
  // The shop's envelope: the envelope after a success, an empty object after a judged failure, none when the body
  // is no usable envelope.
  static std::optional<kit::Json> envelope(const std::optional<kit::Bytes>& body,
                                           const NetCallbacks::SuccessFn& successFn,
                                           const NetCallbacks::FailureFn& failureFn);
  // A cloud-storage upload reply, judged by its dest_url; returns as envelope.
  static std::optional<kit::Json> upload(const std::optional<kit::Bytes>& body,
                                         const NetCallbacks::SuccessFn& successFn,
                                         const NetCallbacks::FailureFn& failureFn);
};

}  // namespace shop
