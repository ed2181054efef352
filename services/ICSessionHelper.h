#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace kit {
class View;
}

namespace shop {

// The signed-in user kept in "User.plist" between launches. The record holds the session token: never log it.
class ICSessionHelper {
 public:
  // Stores the sign-in reply's data: every member as its text form, null members left out. False when the
  // write failed (the earlier file is then kept).
  static bool userSaveObjectUser(const kit::Json& user);
  // The stored user; none when the file is missing, unreadable or holds no dictionary first.
  static std::optional<kit::Json> userGetinfo();
  static bool userIsLoginSelf();
  // True when the application delegate holds a signed-in user.
  static bool userIsLogin();
  // Deletes "User.plist"; false when a file is there and could not be removed.
  static bool userClearData();

  static bool stringCheckEmail(std::string_view text);
  // For a text field or text view: trims white space from both ends of its text, in the control itself, then
  // checks for eleven digits. False, leaving it untouched, for any other view.
  static bool stringCheckMobile(kit::View& control);
};

}  // namespace shop
