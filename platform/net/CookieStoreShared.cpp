/*
 * Keeps the process-wide CookieStore in a ProcessWide slot: shared() hands it out and setShared
 * replaces it.
 */
#include "platform/core/ProcessWide.h"
#include "platform/net/CookieStore.h"

namespace kit {

namespace {
using Shared = ProcessWide<CookieStore, CookieStore>;
}  // namespace

std::shared_ptr<CookieStore> CookieStore::shared() {
  return Shared::get();
}

void CookieStore::setShared(std::shared_ptr<CookieStore> store) {
  Shared::set(std::move(store));
}

}  // namespace kit
