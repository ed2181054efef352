/*
 * Moves session cookies between the shared cookie store and the user defaults. Saving archives one
 * address's cookies, restoring sets them back one by one, and deleting clears both.
 */
#include "services/ICCookiesHelper.h"

#include "platform/net/CookieStore.h"
#include "platform/store/UserDefaults.h"
#include "services/LocalStoreKeys.h"

namespace shop {

void ICCookiesHelper::saveCookiesWithUrl(const std::string& url) {
  const auto defaults = kit::UserDefaults::standard();
  defaults->setData(local_store::kUserCookies,
                    kit::CookieStore::archive(kit::CookieStore::shared()->cookiesForUrl(url)));
  // Synchronized after each change so the defaults hold it at once.
  defaults->synchronize();
}

void ICCookiesHelper::setCookies() {
  const auto archive = kit::UserDefaults::standard()->data(local_store::kUserCookies);
  // A missing or empty archive, or one that fails to unarchive, leaves the store as it is.
  if (!archive || archive->empty()) return;
  const auto cookies = kit::CookieStore::unarchive(*archive);
  if (!cookies) return;
  const auto store = kit::CookieStore::shared();
  for (const auto& cookie : *cookies) store->setCookie(cookie);
}

void ICCookiesHelper::deleteCookies() {
  kit::CookieStore::shared()->deleteAllCookies();
  const auto defaults = kit::UserDefaults::standard();
  defaults->remove(local_store::kUserCookies);
  defaults->synchronize();
}

}  // namespace shop
