#pragma once

#include <string>

namespace kit {
class View;
}

namespace shop {

// A view as the log prints it: "<kind: frame = (x y; width height)>".
class ViewDescription {
 public:
  static std::string of(const kit::View& view);
};

}  // namespace shop
