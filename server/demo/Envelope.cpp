/*
 * Builds the shop's three JSON reply shapes: success, fail for one form field and error with an
 * optional code. It also builds the fixed error replies the routes share.
 */
#include "server/demo/Envelope.h"

namespace shop::server::demo::envelope {

Reply success(kit::Json data) {
  kit::Json body{{"status", "success"}};
  // A null argument leaves the member out rather than writing "data":null.
  if (!data.is_null()) body["data"] = std::move(data);
  return Reply::json(body);
}

Reply fail(const std::string& field, const std::string& message, int httpStatus) {
  kit::Json data{{field, kit::Json::array({message})}};
  return Reply::json({{"status", "fail"}, {"data", data}}, httpStatus);
}

Reply error(int httpStatus, const std::string& message, std::optional<int> code) {
  kit::Json body{{"status", "error"}, {"message", message}};
  // The code is added only when one is given, so most errors carry just status and message.
  if (code) body["code"] = *code;
  return Reply::json(body, httpStatus);
}

Reply notSignedIn() {
  return error(401, "请先登录");
}

Reply tokenRefused() {
  return error(422, "请求已失效，请重新登录");
}

Reply notFound() {
  return error(404, "NotFound");
}

Reply orderClosed() {
  return error(409, "订单已完成或已取消");
}

}  // namespace shop::server::demo::envelope
