#pragma once

#include "platform/ui/Button.h"

namespace shop {

// A menu button of the personal tab: its image on top, its title under it, both sized by the screen's width.
class ButtonMenu : public kit::Button {
 public:
  using kit::Button::Button;

  kit::Rect imageRectForContentRect(const kit::Rect& content) const override;
  // Reaches 20 pt beyond the content on both sides, so long titles are not cut.
  kit::Rect titleRectForContentRect(const kit::Rect& content) const override;
};

}  // namespace shop
