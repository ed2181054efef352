/*
 * Matches login names against an account and picks its avatar path.
 */
#include "server/demo/DemoAccount.h"

#include <algorithm>
#include <cctype>

#include "server/demo/ImagePaths.h"

namespace shop::server::demo {
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  // ranges::equal also compares lengths, so a prefix of the address does not match.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool DemoAccount::answersTo(const std::string& loginName) const {
  // An empty name never matches, even an account without a phone number.
  if (loginName.empty()) return false;
  return loginName == phoneNumber || (!email.empty() && sameIgnoringCase(loginName, email));
}

std::string DemoAccount::avatarPath() const {
  return avatar.empty() ? image_paths::avatar(id) : avatar;
}

}  // namespace shop::server::demo
