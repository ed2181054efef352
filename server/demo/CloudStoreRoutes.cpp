/*
 * Exposes the cloud store over HTTP. A multipart POST is handed to the store part by part, and
 * stored pictures are served back by name as JPEG.
 */
#include "server/demo/CloudStoreRoutes.h"

#include <algorithm>

#include "server/demo/CloudStore.h"

namespace shop::server::demo {

namespace {
std::string partValue(const RecordedRequest& request, std::string_view name) {
  const auto found = std::ranges::find(request.parts, name, &RecordedRequest::Part::name);
  // Takes the first part of that name. An absent part reads as empty, so a missing file part fails
  // the JPEG test.
  return found == request.parts.end() ? std::string() : found->body;
}
}  // namespace

void CloudStoreRoutes::install(LoopbackServer& server) {
  server.on("POST", "/upload").handle([this](const RecordedRequest& request) { return upload(request); });
  server.onPattern("GET", CloudStore::kPictures).handleMatch([this](const auto&, const auto& captures) {
    // The first capture is the name matched by the "*" of the pattern, such as "42-1".
    return picture(captures.at(0));
  });
}

Reply CloudStoreRoutes::upload(const RecordedRequest& request) {
  auto path = context_->state.cloud.store(partValue(request, "token"), partValue(request, "x:account_id"),
                                          partValue(request, "file"));
  if (!path) return Reply::json({{"error", "invalid upload"}}, 401);
  // The stored path is made absolute with the server's base URL.
  return Reply::json({{"dest_url", context_->baseUrl() + *path}});
}

Reply CloudStoreRoutes::picture(const std::string& name) const {
  const auto* jpeg = context_->state.cloud.picture(name);
  if (!jpeg) return Reply::json({{"error", "not found"}}, 404);
  return Reply::text(*jpeg, "image/jpeg");
}

}  // namespace shop::server::demo
