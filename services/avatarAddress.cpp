/*
 * Prefixes relative avatar paths with the API base, adding no separator; "https" addresses also
 * pass unchanged.
 */
#include "services/avatarAddress.h"

#include "platform/device/Settings.h"

namespace shop {

std::string avatarAddress(const std::string& avatar) {
  return avatar.starts_with("http") ? avatar : kit::Settings::current().apiBaseUrl + avatar;
}

}  // namespace shop
