#pragma once

#include <filesystem>

namespace kit {
class AppContainer;
}

namespace shop::cli {

// The spool folder of the desktop push client: shop-push drops messages there for the app running over the
// container.
class PushSpool {
 public:
  static std::filesystem::path folder(const kit::AppContainer& container);
};

}  // namespace shop::cli
