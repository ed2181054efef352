/*
 * Keeps, for each account, a list of owned product ids in grant order and ignores repeat grants.
 */
#include "server/demo/Library.h"

#include <algorithm>

namespace shop::server::demo {

bool Library::owns(std::int64_t accountId, std::int64_t productId) const {
  return std::ranges::find(of(accountId), productId) != of(accountId).end();
}

void Library::grant(std::int64_t accountId, std::int64_t productId) {
  if (!owns(accountId, productId)) owned_[accountId].push_back(productId);
}

const std::vector<std::int64_t>& Library::of(std::int64_t accountId) const {
  // One shared empty list lets of return a reference for an unknown account without adding a map
  // entry for it.
  static const std::vector<std::int64_t> kNone;
  auto found = owned_.find(accountId);
  return found == owned_.end() ? kNone : found->second;
}

}  // namespace shop::server::demo
