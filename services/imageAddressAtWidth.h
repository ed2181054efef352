#pragma once

#include <string>

namespace shop {

// "%@?imageView2/2/w/%.0f/q/85": the address with the image service's suffix that scales the picture to the
// pixel width (printed without decimals) at quality 85. The address is used as given.
std::string imageAddressAtWidth(const std::string& address, double pixelWidth);

}  // namespace shop
