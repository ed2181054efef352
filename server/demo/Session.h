#pragma once

#include <cstdint>
#include <string>

namespace shop::server::demo {

// One sign-in: the cookie that carries it and the token that forms must echo as authenticity_token.
struct Session {
  std::string id;
  std::int64_t accountId = 0;
  std::string token;
};

}  // namespace shop::server::demo
