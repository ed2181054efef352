#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"

namespace shop {

// The header of the personal screens: the "myInfo_bg" picture across the width, 0.834375 of it high, and the
// round avatar "imageHead" (a 4-point white border) centred 91 points from its top.
class AvatarHeader {
 public:
  struct Parts {
    std::shared_ptr<kit::View> header;
    std::shared_ptr<kit::ImageView> imageHead;
  };
  static Parts build(double width, const kit::Color& background, kit::ContentMode avatarMode);
};

}  // namespace shop
