#pragma once

#include <string>

namespace shop {

// Keeps the session cookies of the shared cookie store in the user defaults ("userCookies") across launches.
class ICCookiesHelper {
 public:
  // Archives the cookies the shared store would send to the address.
  static void saveCookiesWithUrl(const std::string& url);
  // Puts the archived cookies back into the shared store, in their order; nothing when none can be read.
  static void setCookies();
  // Empties the shared store (every domain) and forgets the archive.
  static void deleteCookies();
};

}  // namespace shop
