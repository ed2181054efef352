#pragma once

#include <string>

#include "platform/image/Image.h"

namespace shop::server::demo {

// A featured picture of the home page and where a tap on it leads: a path on the server ("/products/3") or an
// outside address.
struct CatalogueBanner {
  std::string link;
  kit::Rgba colour;
};

}  // namespace shop::server::demo
