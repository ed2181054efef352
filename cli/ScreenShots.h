#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/image/DrawingSurface.h"
#include "platform/image/FastPngEncoder.h"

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
  kit::DrawingSurface& surfaceFor(const kit::Window& window) const;

  std::filesystem::path folder_;
  // Kept from one shot to the next, drawn and compressed anew each time: touching fresh memory for a picture
  // of the screen costs more than drawing it.
  mutable std::unique_ptr<kit::DrawingSurface> surface_;
  mutable kit::FastPngEncoder encoder_;
};

}  // namespace shop::cli
