#pragma once

#include "platform/ui/Button.h"

namespace shop {

// A tab button: its image fills a quarter of the screen's width and the bar's height, whatever its content
// rectangle; its title sits in a 10-point strip near the bottom.
class ICTabBarItem : public kit::Button {
 public:
  using kit::Button::Button;

  kit::Rect imageRectForContentRect(const kit::Rect& content) const override;
  kit::Rect titleRectForContentRect(const kit::Rect& content) const override;
};

}  // namespace shop
