/*
 * Tests the account safety screen: its three rows for password, phone and email, how a phone or
 * email is shown masked or replaced by a binding prompt, and which screen each row's button pushes
 * onto the personal tab. The fixture's helpers fetch a row's cell, check its title, tip and button
 * look, redraw the rows after swapping the signed-in user, and tap a button then pop back so a
 * loop's next case starts again from the safety screen.
 */
#include <gtest/gtest.h>

#include "account/AccountSafeCell.h"
#include "account/AccountSafeViewController.h"
#include "account/BindEmailViewController.h"
#include "account/BindMobileViewController.h"
#include "account/ModifyMobileOldViewController.h"
#include "account/ModifyPasswordViewController.h"
#include "frame/AppDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "tests/account/AccountScreenFixture.h"

namespace shop::testing {
namespace {

// Button backgrounds expectRow wants: green beside "修改" for a bound value, orange beside "绑定"
// otherwise.
const kit::Color kBoundGreen = kit::Color::rgb(79, 188, 157);
const kit::Color kOrange = kit::Color::rgb(251, 146, 21);

class AccountSafe : public AccountScreenTest {
 protected:
  // The dynamic cast gives null for a cell of another class, which expectRow asserts against
  // before reading it.
  std::shared_ptr<AccountSafeCell> row(AccountSafeViewController& screen, int index) {
    return std::dynamic_pointer_cast<AccountSafeCell>(
        screen.tableMain()->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
  }

  void expectRow(AccountSafeViewController& screen, int index, const std::string& title, const std::string& tip,
                 bool bound) {
    auto cell = row(screen, index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->labelTitle()->text(), title);
    EXPECT_EQ(cell->labelTip()->text(), tip);
    EXPECT_EQ(cell->buttonModify()->title(kit::ControlState::Normal), bound ? "修改" : "绑定");
    EXPECT_EQ(cell->buttonModify()->backgroundColor(), bound ? kBoundGreen : kOrange);
  }

  // The signed-in user becomes the sample user with one member changed; the rows are drawn again.
  void redrawFor(AccountSafeViewController& screen, const std::string& key, const kit::Json& value) {
    appDelegate().setUserLogin(Object_User::fromJson(userWith(key, value)));
    screen.tableMain()->reloadData();
  }

  // Taps the row's button and answers the class of the screen it opened, then goes back.
  std::string openedBy(AccountSafeViewController& screen, int index) {
    EXPECT_TRUE(driver().tap(row(screen, index)->buttonModify()));
    settle();
    const std::string opened = driver().topViewController()->className();
    // Popped without animation so the next case's tap finds the safety screen on top at once.
    stack(kPersonalTab)->popViewController(false);
    advance(5);  // past the HUD of the phone check's code request
    return opened;
  }
};

TEST_F(AccountSafe, ShowsTheThreeRowsOfASignedInUserWithTheTabBarHiddenAndAnOpaqueBar) {
  auto screen = open<AccountSafeViewController>();
  EXPECT_EQ(screen->title(), "账户安全");
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_FALSE(stack(kPersonalTab)->navigationBar().isTranslucent());
  EXPECT_EQ(screen->tableMain()->frame(), kit::Rect(0, 0, 320, 504));
  EXPECT_EQ(screen->tableMain()->numberOfRowsInSection(0), 3);
  expectRow(*screen, 0, "账户密码", "*定期更改密码可保护账户安全", true);
  expectRow(*screen, 1, "绑定手机", "*138****8000", true);
  expectRow(*screen, 2, "绑定邮箱", "*player@example.com", true);
  EXPECT_EQ(row(*screen, 0)->frame().height(), 51);
  // Drawing the rows sends nothing: every value shown comes from the signed-in user.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AccountSafe, APhoneOfElevenCharactersOfAnyKindIsMaskedAnyOtherAsksForBinding) {
  // The mask keeps the first three and last four characters of any eleven-character value,
  // counting each Chinese character as one, e.g. "abcdefghijk" gives "*abc****hijk"; ten
  // characters, an empty string or a missing member (null erases it in userWith) give the prompt.
  const std::vector<std::pair<kit::Json, std::string>> cases = {{"13800138000", "*138****8000"},
                                                                {"abcdefghijk", "*abc****hijk"},
                                                                {"一二三四五六七八九十壹", "*一二三****八九十壹"},
                                                                {"1380013800", "*请您绑定您的手机!"},
                                                                {"", "*请您绑定您的手机!"},
                                                                {nullptr, "*请您绑定您的手机!"}};
  auto screen = open<AccountSafeViewController>();
  for (const auto& [phone, tip] : cases) {
    SCOPED_TRACE(phone.dump());
    redrawFor(*screen, "phone_number", phone);
    // A case counts as bound exactly when its expected tip is not the binding prompt.
    const bool bound = tip.find("请您") == std::string::npos;
    expectRow(*screen, 1, "绑定手机", tip, bound);
    EXPECT_EQ(openedBy(*screen, 1), bound ? "ModifyMobileOldViewController" : "BindMobileViewController");
  }
}

TEST_F(AccountSafe, AnEmailFailingTheSessionCheckAsksForBindingAndBothOpenEmailBinding) {
  // The second address has an at sign and is still expected to be refused, so the row's check is
  // more than a search for one.
  const std::vector<std::pair<kit::Json, bool>> cases = {
      {"player@example.com", true}, {"a@my-site.com", false}, {"no-at-sign", false}, {nullptr, false}};
  auto screen = open<AccountSafeViewController>();
  for (const auto& [email, bound] : cases) {
    SCOPED_TRACE(email.dump());
    redrawFor(*screen, "email", email);
    // get is reached only for bound cases, so the null case never converts a null to a string.
    expectRow(*screen, 2, "绑定邮箱", bound ? "*" + email.get<std::string>() : "*请您绑定您的邮箱!", bound);
    EXPECT_EQ(openedBy(*screen, 2), "BindEmailViewController");
  }
}

TEST_F(AccountSafe, PasswordRowOpensThePasswordChange) {
  auto screen = open<AccountSafeViewController>();
  ASSERT_TRUE(driver().tap(row(*screen, 0)->buttonModify()));
  settle();
  EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabFourViewController", "AccountSafeViewController",
                                                                  "ModifyPasswordViewController"}));
}

// The rows are not redrawn after the change, yet the tap opens binding: the button reads the user
// when tapped, not when drawn.
TEST_F(AccountSafe, ThePhoneButtonChoosesItsScreenFromTheUserAsItIsWhenTapped) {
  auto screen = open<AccountSafeViewController>();
  auto user = *appDelegate().userLogin();
  user.phone_number = "123";
  appDelegate().setUserLogin(user);
  EXPECT_EQ(openedBy(*screen, 1), "BindMobileViewController");
}

// Only a row's button acts: tapping the cells leaves the screen on top and no row selected.
TEST_F(AccountSafe, TappingARowOutsideItsButtonOpensNothing) {
  auto screen = open<AccountSafeViewController>();
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(driver().tap(row(*screen, index)));
    settle();
  }
  EXPECT_EQ(driver().topViewController(), screen);
  EXPECT_FALSE(screen->tableMain()->indexPathForSelectedRow());
}

TEST_F(AccountSafe, BackPopsToThePersonalTab) {
  open<AccountSafeViewController>();
  ASSERT_TRUE(tapped("navLeftButton"));
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
}

}  // namespace
}  // namespace shop::testing
