#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace shop::server::demo {

// A shop account of the demo. Its password is a documented demo password, not a secret.
struct DemoAccount {
  enum class State { Active, Locked, Unconfirmed };

  std::int64_t id = 0;
  std::string nickName;
  std::string phoneNumber;
  std::string email;
  std::string password;
  State state = State::Active;
  std::vector<std::int64_t> owned;  // products owned from the start
  kit::Rgba colour;                 // of the generated avatar
  int gender = 0;                   // 0 male, 1 woman, 2 not told
  std::string avatar;               // the avatar chosen in the profile; empty: the generated one

  // A phone number exactly, or an e-mail address in any case.
  bool answersTo(const std::string& loginName) const;
  // The chosen avatar, else the generated one's path.
  std::string avatarPath() const;
};

}  // namespace shop::server::demo
