#pragma once

#include <string>

namespace shop {

// Copies the server's "cart_num" cookie for ApiBaseUrl + path into the user defaults' "cartnum" (which moves
// the tab bar's badge). False, changing nothing, when the store holds no such cookie for that address.
bool syncCartCountFromCookie(const std::string& path);

}  // namespace shop
