#include "cli/ScreenShots.h"

#include <system_error>

#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

namespace shop::cli {

std::filesystem::path ScreenShots::take(kit::Window& window, const std::string& name) const {
  std::filesystem::path file = folder_ / name;
  if (!file.has_extension()) file += ".png";
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  const auto image = kit::Renderer::renderWindow(window);
  if (error || !image || !kit::Renderer::writePng(*image, file)) return {};
  return file;
}

}  // namespace shop::cli
