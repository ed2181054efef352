// Any reply body through the envelope judge: each judge calls exactly one of its callbacks, once, and nothing throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/ReplyJudge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<kit::Bytes> body(std::in_place, data, data + size);
  int calls = 0;
  const shop::NetCallbacks::SuccessFn success = [&](const std::optional<kit::Json>&, const kit::Json& envelope) {
    ++calls;
    if (!envelope.is_object()) std::abort();
  };
  const shop::NetCallbacks::FailureFn failure = [&](const std::optional<std::string>&,
                                                    const std::optional<std::string>&,
                                                    const std::optional<kit::Json>&) { ++calls; };
  shop::ReplyJudge::envelope(body, success, failure);
  shop::ReplyJudge::upload(body, success, failure);
  if (calls != 2) std::abort();
  return 0;
}
