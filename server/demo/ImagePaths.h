#pragma once

#include <cstdint>
#include <string>

namespace shop::server::demo::image_paths {

// Where the demo shop serves its generated pictures; the number is a product id, a banner's place (from 1) or an
// account id.
inline constexpr const char* kProducts = "/images/products/*.png";
inline constexpr const char* kBanners = "/images/banners/*.png";
inline constexpr const char* kAvatars = "/images/avatars/*.png";

inline std::string product(std::int64_t id) {
  return "/images/products/" + std::to_string(id) + ".png";
}
inline std::string banner(std::size_t place) {
  return "/images/banners/" + std::to_string(place) + ".png";
}
inline std::string avatar(std::int64_t accountId) {
  return "/images/avatars/" + std::to_string(accountId) + ".png";
}

}  // namespace shop::server::demo::image_paths
