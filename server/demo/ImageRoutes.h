#pragma once

#include <optional>
#include <string_view>

#include "server/LoopbackServer.h"
#include "server/demo/ShopContext.h"
#include "server/demo/TileImage.h"

namespace shop::server::demo {

// The pictures of products, banners and avatars, drawn on request as PNG. A query "imageView2/<mode>/w/<px>/..."
// asks for that width (at most kMaxWidth), the height following the picture's shape.
class ImageRoutes {
 public:
  static constexpr int kMaxWidth = 2048;

  explicit ImageRoutes(ShopContext& context) : context_(&context) {}

  void install(LoopbackServer& server);

  static std::optional<int> requestedWidth(std::string_view query);

 private:
  struct Shape {
    int width;
    int height;
  };

  Reply product(const RecordedRequest& request, const std::string& id) const;
  Reply banner(const RecordedRequest& request, const std::string& place) const;
  Reply avatar(const RecordedRequest& request, const std::string& id) const;
  static Reply picture(const TileImage& tile, Shape shape, const RecordedRequest& request);

  ShopContext* context_;
};

}  // namespace shop::server::demo
