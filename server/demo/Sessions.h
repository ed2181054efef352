#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "server/demo/Session.h"

namespace shop::server::demo {

// The sign-ins of this run. Each sign-in opens a new session; earlier ones stay valid.
class Sessions {
 public:
  static constexpr const char* kCookie = "_shop_session";

  const Session& open(std::int64_t accountId);
  const Session* find(std::string_view id) const;

 private:
  std::map<std::string, Session, std::less<>> sessions_;
};

}  // namespace shop::server::demo
