#pragma once

// The names under which the app keeps its state between launches.
namespace shop::local_store {

// Files in the documents folder.
inline constexpr char kUserFile[] = "User.plist";          // the stored signed-in user
inline constexpr char kMessageFile[] = "GTMessage.plist";  // the push messages received

// User-defaults keys.
inline constexpr char kCartNum[] = "cartnum";          // text: the cart's item count from the server's cookie
inline constexpr char kIsCountdown[] = "isCountdown";  // bool: the SMS-code cool-down is running
inline constexpr char kIsPush[] = "isPush";            // text "1" or "0": push switched on (missing: on)
inline constexpr char kUserCookies[] = "userCookies";  // data: the archived session cookies
inline constexpr char kUsername[] = "username";        // text: the login name of the last sign-in

}  // namespace shop::local_store
