#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace shop {

// The phone and e-mail bound to the signed-in user's account, as the account screens judge them: a phone counts
// as bound when it has exactly 11 characters (UTF-16 units), an e-mail when it passes the session helper's check.
// A binding changes the signed-in user in memory only; the stored user keeps what the last sign-in gave.
class BoundContacts {
 public:
  static constexpr std::size_t kPhoneLength = 11;

  static bool isPhoneLength(const std::string& text);
  static std::optional<std::string> phone();
  static std::optional<std::string> email();
  static void setPhone(const std::string& phone);
  static void setEmail(const std::string& email);
};

}  // namespace shop
