#pragma once

#include <string>

namespace shop {

// Where an avatar is loaded from: an address beginning with "http" as it is, anything else as a path on the API
// server of the current settings.
std::string avatarAddress(const std::string& avatar);

}  // namespace shop
