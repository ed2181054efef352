/*
 * Drives the password-change screen, opened from account safety, through the test driver and a
 * scripted server. It checks the screen's look, the order of its field checks, the PUT form it
 * sends and how it reacts to success and failure replies. The fill helper empties and retypes the
 * old, new and repeat fields in that order. The validation cases reuse one screen, and the later
 * tests open a fresh one. Requests are judged by what the fake server recorded for kPath.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <utility>

#include "account/ModifyPasswordViewController.h"
#include "frame/AppDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/ICSessionHelper.h"
#include "tests/account/AccountScreenFixture.h"
#include "tests/support/ReceivedForm.h"

namespace shop::testing {
namespace {

// The only endpoint the screen should hit; the validation test proves it stays untouched until
// every check passes.
constexpr char kPath[] = "/setting/password.json";

class ModifyPassword : public AccountScreenTest {
 protected:
  void fill(ModifyPasswordViewController& screen, const std::string& old, const std::string& fresh,
            const std::string& again) {
    // Pairs each field with its text in on-screen order, so a failed type points at the first
    // field that would not accept input. The field names keep their spelling as declared on the
    // screen.
    for (const auto& [field, text] : {std::pair{screen.fieldOldPsw(), old}, std::pair{screen.fieldNewPws(), fresh},
                                      std::pair{screen.fieldNewPswAgain(), again}}) {
      // Emptying first means a refill in the validation loop starts from empty text rather than
      // from the previous case's text.
      field->setText("");
      // A fatal assertion inside this helper returns only from fill, so the calling test goes on
      // and taps save with whatever was typed.
      ASSERT_TRUE(driver().type(field, text));
    }
  }
};

TEST_F(ModifyPassword, LooksLikeAFormWithPaddedFieldsAndARoundSaveButton) {
  auto screen = openFromAccountSafety<ModifyPasswordViewController>();
  EXPECT_EQ(screen->title(), "密码修改");
  for (const auto& field : {screen->fieldOldPsw(), screen->fieldNewPws(), screen->fieldNewPswAgain()}) {
    ASSERT_NE(field->leftView(), nullptr);
    EXPECT_EQ(field->leftView()->frame().size, kit::Size(7, 1));
    EXPECT_EQ(field->leftViewMode(), kit::ViewMode::Always);
  }
  // A radius of half the height makes the short ends of the save button fully round.
  EXPECT_EQ(screen->buttonSave()->layer().cornerRadius, screen->buttonSave()->frame().height() / 2);
}

TEST_F(ModifyPassword, ChecksTheFieldsInOrderBeforeSendingAnything) {
  // Each row is old, new, repeat and the expected refusal. The rows prove the check order: row two
  // fills both new fields but still gets the old-password refusal, and only the last row reaches
  // the equality check.
  const std::array<std::tuple<const char*, const char*, const char*, const char*>, 5> cases{{
      {"", "", "", "请输入旧密码"},
      {"", "new1", "new1", "请输入旧密码"},
      {"old", "", "new1", "请输入新密码"},
      {"old", "new1", "", "请重复输入新密码"},
      {"old", "new1", "new2", "两次密码输入不同"},
  }};
  auto screen = openFromAccountSafety<ModifyPasswordViewController>();
  for (const auto& [old, fresh, again, refusal] : cases) {
    SCOPED_TRACE(refusal);
    fill(*screen, old, fresh, again);
    ASSERT_TRUE(driver().tap(screen->buttonSave()));
    EXPECT_EQ(lastHud(), refusal);
    EXPECT_EQ(hudKind(), kit::ProgressHud::Kind::Error);
    // Every refusal is a blocking error HUD, so the user must dismiss it before tapping again.
    EXPECT_TRUE(driver().hud().isBlocking());
    // The clock is moved on between cases so the next tap does not land under the previous case's
    // blocking HUD.
    advance(5);
  }
  EXPECT_TRUE(server.requestsTo(kPath).empty());
}

TEST_F(ModifyPassword, AOneCharacterPasswordIsSentAndSuccessReturnsToThePersonalTab) {
  // The reply is scripted before the screen opens so that the first save succeeds.
  server.on("PUT", kPath).reply(successReply());
  auto screen = openFromAccountSafety<ModifyPasswordViewController>();
  // Snapshots of the user and cookies show that a successful change keeps the current session
  // rather than signing out.
  const auto user = appDelegate().userLogin();
  const auto cookiesBefore = cookies().allCookies();
  fill(*screen, "old-secret", "x", "x");
  ASSERT_TRUE(tapped("buttonSave"));

  const auto sent = server.requestsTo(kPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  // A superset match lets the form carry extra fields while requiring the old password, both new
  // copies and the session's authenticity token.
  EXPECT_THAT(sent[0],
              ReceivedForm(::testing::IsSupersetOf({::testing::Pair("account[current_password]", "old-secret"),
                                                    ::testing::Pair("account[password]", "x"),
                                                    ::testing::Pair("account[password_confirmation]", "x"),
                                                    ::testing::Pair("authenticity_token", "secret-token-1")})));
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在修改...", "密码修改成功"}));
  EXPECT_EQ(hudKind(), kit::ProgressHud::Kind::Success);
  // Success pops back to a stack holding only the personal tab's root.
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
  EXPECT_EQ(appDelegate().userLogin(), user);
  EXPECT_TRUE(ICSessionHelper::userGetinfo().has_value());
  EXPECT_EQ(cookies().allCookies().size(), cookiesBefore.size());
}

TEST_F(ModifyPassword, AFailureShowsTheFieldAndMessageAndKeepsTheScreen) {
  // A 422 reply keys its errors by field, and each carries a human name and a message.
  server.on("PUT", kPath)
      .reply(server::Reply::json(
          {{"status", "fail"}, {"data", {{"current_password", {{"human_name", "当前密码"}, {"message", "不正确"}}}}}},
          422));
  auto screen = openFromAccountSafety<ModifyPasswordViewController>();
  fill(*screen, "wrong", "new1", "new1");
  ASSERT_TRUE(tapped("buttonSave"));
  // The shown text is the human name followed directly by the message, with no separator.
  EXPECT_EQ(lastHud(), "当前密码不正确");
  EXPECT_EQ(hudKind(), kit::ProgressHud::Kind::Error);
  EXPECT_EQ(driver().topViewController(), screen);
  // The typed old password survives the failure, so the user can correct it in place.
  EXPECT_EQ(screen->fieldOldPsw()->text(), "wrong");
}

}  // namespace
}  // namespace shop::testing
