#include <mutex>

#include "platform/net/CookieStore.h"

namespace kit {

namespace {
std::mutex sharedMutex;
std::shared_ptr<CookieStore>& sharedStore() {
  static std::shared_ptr<CookieStore> store;
  return store;
}
}  // namespace

std::shared_ptr<CookieStore> CookieStore::shared() {
  std::lock_guard lock(sharedMutex);
  auto& store = sharedStore();
  if (!store) store = std::make_shared<CookieStore>();
  return store;
}

void CookieStore::setShared(std::shared_ptr<CookieStore> store) {
  std::lock_guard lock(sharedMutex);
  sharedStore() = std::move(store);
}

}  // namespace kit
