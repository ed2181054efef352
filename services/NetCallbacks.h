#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "services/Request.h"

namespace shop {

// What a failure says when a reply arrived but could not be read, and what a screen says of a success it cannot use.
inline constexpr char kDataError[] = "网络通信错误，数据异常";

// The four callbacks of every server operation; any of them may be left empty. Raw bytes (a captcha image,
// an undecodable reply) travel as a JSON binary value.
struct NetCallbacks {
  // The parameter dictionary, just before the request is sent.
  using StartFn = std::function<void(const Parameters& parameters)>;
  // The raw reply body; absent when no reply arrived. Runs first when the request completes.
  using EndFn = std::function<void(const std::optional<kit::Bytes>& body)>;
  // The envelope's data (absent when it has none) and the whole envelope.
  using SuccessFn = std::function<void(const std::optional<kit::Json>& data, const kit::Json& envelope)>;
  // A transport error (only the upload passes one), the message, and the envelope or raw reply.
  using FailureFn =
      std::function<void(const std::optional<std::string>& error, const std::optional<std::string>& message,
                         const std::optional<kit::Json>& reply)>;

  StartFn startFn;
  EndFn endFn;
  SuccessFn successFn;
  FailureFn failureFn;
};

}  // namespace shop
