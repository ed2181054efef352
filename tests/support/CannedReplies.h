#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/net/Cookie.h"
#include "server/Reply.h"

namespace shop::testing {

// A user record as the sign-in reply's data carries it: account id 42 (a number), phone "13800138000".
kit::Json sampleUser();

// {"status":"success","data":data}; without data, no "data" member.
server::Reply successReply(std::optional<kit::Json> data = std::nullopt);
// {"status":"fail","message":message} with "code" when one is given (a number or a text).
server::Reply failReply(const std::string& message, std::optional<kit::Json> code = std::nullopt);

// The session cookie the loopback server sets on sign-in, and the one a stored sign-in brings back.
inline constexpr char kSessionCookieName[] = "_shop_session";
kit::Cookie sessionCookie(const std::string& value = "stored-session");

}  // namespace shop::testing
