/*
 * Reads and changes the phone and e-mail of the user that AppDelegate holds as signed in. The
 * getters return a value only when it passes the length or format check, and the setters copy the
 * user, change one field and hand the copy back. With no delegate or no signed-in user, getters
 * answer nullopt and setters do nothing.
 */
#include "account/BoundContacts.h"

#include "frame/AppDelegate.h"
#include "platform/core/Text.h"
#include "services/ICSessionHelper.h"

namespace shop {

namespace {

std::optional<Object_User> signedInUser() {
  auto delegate = AppDelegate::shared();
  return delegate ? delegate->userLogin() : std::nullopt;
}

// The pointer-to-member lets one helper serve both setters, e.g. &Object_User::email writes the
// e-mail field of the copy.
void changeSignedInUser(std::optional<std::string> Object_User::*field, const std::string& value) {
  auto delegate = AppDelegate::shared();
  auto user = delegate ? delegate->userLogin() : std::nullopt;
  if (!user) return;
  (*user).*field = value;
  delegate->setUserLogin(std::move(user));
}

}  // namespace

bool BoundContacts::isPhoneLength(const std::string& text) {
  return kit::text::utf16Length(text) == kPhoneLength;
}

std::optional<std::string> BoundContacts::phone() {
  auto user = signedInUser();
  // The length is counted in UTF-16 units, not bytes, so "13812345678" passes, while "138 1234
  // 5678" (13 units) counts as no phone.
  if (!user || !user->phone_number || !isPhoneLength(*user->phone_number)) return std::nullopt;
  return user->phone_number;
}

std::optional<std::string> BoundContacts::email() {
  auto user = signedInUser();
  if (!user || !user->email || !ICSessionHelper::stringCheckEmail(*user->email)) return std::nullopt;
  return user->email;
}

void BoundContacts::setPhone(const std::string& phone) {
  changeSignedInUser(&Object_User::phone_number, phone);
}

void BoundContacts::setEmail(const std::string& email) {
  changeSignedInUser(&Object_User::email, email);
}

}  // namespace shop
