#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "server/Reply.h"

namespace shop::server::demo::envelope {

// {"status":"success","data":...}; no data member when data is null.
Reply success(kit::Json data = nullptr);
// A refused form: {"status":"fail","data":{field:[message]}}.
Reply fail(const std::string& field, const std::string& message, int httpStatus = 422);
// Any other refusal: {"status":"error","message":...}, with a "code" when one is given.
Reply error(int httpStatus, const std::string& message, std::optional<int> code = std::nullopt);

Reply notSignedIn();
Reply tokenRefused();
Reply notFound();
// An order that is no longer to be paid (completed or cancelled).
Reply orderClosed();

}  // namespace shop::server::demo::envelope
