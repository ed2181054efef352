#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace kit {

class Image;

// What the platform's tab bar shows for one tab: a title with a look per state, and an image per state.
struct TabBarItem {
  struct TitleLook {
    Color color = Color::black();
    Font font = Font::system(10);
  };
  // How an image is drawn: tinted with the bar's colour, or as it is.
  enum class Rendering { Template, Original };

  std::string title;
  TitleLook normal;
  TitleLook selected;
  std::shared_ptr<Image> image;
  std::shared_ptr<Image> selectedImage;
  Rendering rendering = Rendering::Template;
};

}  // namespace kit
