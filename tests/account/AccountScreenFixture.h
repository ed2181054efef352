#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/AccountSafeViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/ProgressHud.h"
#include "tests/support/CannedReplies.h"
#include "tests/support/SignedInStoreTest.h"

namespace shop::testing {

// A signed-in app whose personal tab (tab 2) shows the account screens as its menu opens them.
class AccountScreenTest : public SignedInStoreTest {
 protected:
  static constexpr std::size_t kPersonalTab = 2;

  // Launches with the stored user signed in and pushes the screen onto the personal tab's stack.
  template <class Screen>
  std::shared_ptr<Screen> open(const kit::Json& user = sampleUser()) {
    signInStoredUser(user);
    launch();
    forgetLaunch();
    return show(kPersonalTab, std::make_shared<Screen>());
  }

  // Opens account safety, then the screen over it, as the safety rows do: the bar is opaque and the tab bar
  // hidden, as that screen leaves them.
  template <class Screen>
  std::shared_ptr<Screen> openFromAccountSafety(const kit::Json& user = sampleUser()) {
    open<AccountSafeViewController>(user);
    return show(kPersonalTab, std::make_shared<Screen>());
  }

  // The sample user with one member changed (null removes it).
  static kit::Json userWith(const std::string& key, const kit::Json& value) {
    kit::Json user = sampleUser();
    if (value.is_null()) {
      user.erase(key);
    } else {
      user[key] = value;
    }
    return user;
  }

  std::string lastHud() const {
    const auto texts = hudTexts();
    return texts.empty() ? std::string() : texts.back();
  }
  kit::ProgressHud::Kind hudKind() const { return kit::ProgressHud::shared().kind(); }
  bool tapped(const std::string& query) {
    const bool done = driver().tap(query);
    settle();
    return done;
  }
};

}  // namespace shop::testing
