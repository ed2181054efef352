/*
 * Builds the canned replies and records tests give the app: each reply body is a JSON object with
 * "status", and an optional "data" or "code" is added only when one is given, so leaving it out
 * leaves no key at all.
 */
#include "tests/support/CannedReplies.h"

namespace shop::testing {

kit::Json sampleUser() {
  return {{"account_id", 42},          {"nick_name", "玩家"},        {"email", "player@example.com"},
          {"token", "secret-token-1"}, {"avatar", "/avatar/42.png"}, {"phone_number", "13800138000"}};
}

server::Reply successReply(std::optional<kit::Json> data) {
  kit::Json body = {{"status", "success"}};
  if (data) body["data"] = std::move(*data);
  return server::Reply::json(body);
}

server::Reply failReply(const std::string& message, std::optional<kit::Json> code) {
  kit::Json body = {{"status", "fail"}, {"message", message}};
  if (code) body["code"] = std::move(*code);
  return server::Reply::json(body);
}

kit::Cookie sessionCookie(const std::string& value) {
  return {.name = kSessionCookieName, .value = value, .domain = "127.0.0.1", .path = "/"};
}

}  // namespace shop::testing
