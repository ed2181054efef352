#pragma once

#include "platform/ui/View.h"

namespace shop {

// The thin white rule under an input field, across the screen: type 1 has a dot at each end.
class ICSeparatorLine : public kit::View {
 public:
  // initWithFrameY:Type: — the rule's frame is (0, y, screen width, 5).
  ICSeparatorLine(double y, int type);
};

}  // namespace shop
