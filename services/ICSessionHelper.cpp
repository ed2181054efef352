/*
 * Stores and reads the signed-in user through ICDataHelper as a one-record list, and checks email
 * and mobile text.
 */
#include "services/ICSessionHelper.h"

#include "platform/core/OpenStepText.h"
#include "platform/core/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "services/AppDelegateState.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"
#include "services/WholeTextMatch.h"

namespace shop {

namespace {

template <class Control>
bool trimAndCheckMobile(Control& control) {
  // The control keeps the trimmed text even when the check that follows fails.
  control.setText(kit::text::trim(control.text()));
  // Exactly eleven digits: " 12345678901 " passes after trimming, while "1234567890" does not.
  return wholeTextMatches("[0-9]{11}", control.text());
}

}  // namespace

bool ICSessionHelper::userSaveObjectUser(const kit::Json& user) {
  if (!user.is_object()) return false;
  kit::Json stored = kit::Json::object();
  for (const auto& [key, value] : user.items()) {
    // Each value is kept as its text form, so the stored record holds text rather than the reply's
    // original types.
    if (!value.is_null()) stored[key] = kit::openstep::description(value);
  }
  // The file is replaced by a one-element list, so any earlier record is dropped.
  return ICDataHelper::SaveFileWithName(local_store::kUserFile, kit::Json::array({stored}));
}

std::optional<kit::Json> ICSessionHelper::userGetinfo() {
  const auto records = ICDataHelper::GetFileWithName(local_store::kUserFile);
  // Only the first element counts; a first element that is no dictionary means no user.
  if (!records || records->empty() || !records->front().is_object()) return std::nullopt;
  return records->front();
}

bool ICSessionHelper::userIsLoginSelf() {
  return userGetinfo().has_value();
}

bool ICSessionHelper::userIsLogin() {
  return AppDelegateState::current()->userLogin().has_value();
}

bool ICSessionHelper::userClearData() {
  return ICDataHelper::DeleteFile(ICDataHelper::docPath() / local_store::kUserFile);
}

bool ICSessionHelper::stringCheckEmail(std::string_view text) {
  return wholeTextMatches(R"([A-Z0-9a-z._%+-]+@[A-Z0-9a-z._]+\.[A-Za-z]{2,4})", text);
}

bool ICSessionHelper::stringCheckMobile(kit::View& control) {
  if (auto* field = dynamic_cast<kit::TextField*>(&control)) return trimAndCheckMobile(*field);
  if (auto* textView = dynamic_cast<kit::TextView*>(&control)) return trimAndCheckMobile(*textView);
  return false;
}

}  // namespace shop
