/*
 * Appends the image service's scaling suffix; %.0f rounds, so a width of 750.6 asks for 751
 * pixels.
 */
#include "services/imageAddressAtWidth.h"

#include <cstdio>

namespace shop {

std::string imageAddressAtWidth(const std::string& address, double pixelWidth) {
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "?imageView2/2/w/%.0f/q/85", pixelWidth);
  return address + suffix;
}

}  // namespace shop
