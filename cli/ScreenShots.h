#pragma once

#include <filesystem>
#include <string>

namespace kit {
class Window;
}

namespace shop::cli {

// Writes the window as the screen shows it to PNG files in a folder (the working folder when none is given).
class ScreenShots {
 public:
  explicit ScreenShots(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

  // NAME.png (".png" added when the name has no extension), in the folder unless the name is absolute. Answers
  // the file written, or an empty path when it could not be written.
  std::filesystem::path take(kit::Window& window, const std::string& name) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace shop::cli
