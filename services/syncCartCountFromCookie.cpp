/*
 * Looks up the cookies stored for the API address plus path, copies the first one named "cart_num"
 * into the user defaults, and flushes the defaults at once.
 */
#include "services/syncCartCountFromCookie.h"

#include "platform/device/Settings.h"
#include "platform/net/CookieStore.h"
#include "platform/store/UserDefaults.h"
#include "services/LocalStoreKeys.h"

namespace shop {

bool syncCartCountFromCookie(const std::string& path) {
  const auto cookies = kit::CookieStore::shared()->cookiesForUrl(kit::Settings::current().apiBaseUrl + path);
  for (const auto& cookie : cookies) {
    if (cookie.name != "cart_num") continue;
    const auto defaults = kit::UserDefaults::standard();
    defaults->setString(local_store::kCartNum, cookie.value);
    defaults->synchronize();
    // Any later cookie with the same name is ignored.
    return true;
  }
  return false;
}

}  // namespace shop
