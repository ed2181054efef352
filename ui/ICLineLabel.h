#pragma once

#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"

namespace shop {

// A label that strikes its text through with a thin line (old prices); type 1 draws the darker line.
class ICLineLabel : public kit::Label {
 public:
  ICLineLabel();
  explicit ICLineLabel(const kit::Rect& frame);

  int type() const { return type_; }
  // Stores only; setLineType also redraws.
  void setType(int type) { type_ = type; }
  void setLineType(int type);

  // The strike line from the left edge across the measured text, at half the frame's height.
  void drawRect(kit::DrawContext& context) const;

 private:
  int type_ = 0;
};

}  // namespace shop
