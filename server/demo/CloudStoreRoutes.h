#pragma once

#include "server/LoopbackServer.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// The cloud store's form upload ("/upload", multipart with the form the profile issued and the "file" part) and
// the uploaded pictures ("/uploads/<name>.jpg"). A refused upload answers an error status without "dest_url".
class CloudStoreRoutes {
 public:
  explicit CloudStoreRoutes(ShopContext& context) : context_(&context) {}

  void install(LoopbackServer& server);

 private:
  Reply upload(const RecordedRequest& request);
  Reply picture(const std::string& name) const;

  ShopContext* context_;
};

}  // namespace shop::server::demo
