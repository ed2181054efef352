/*
 * Tests phone and email binding reached from account safety: the phone check that first sends a
 * code to the bound phone, the phone binding it leads to, and email binding. The fake server
 * answers code requests in every test; each case reads back the forms sent, the HUD texts and the
 * navigation stack. The code cool-down lives in the app delegate, so one started by the check
 * still holds on the binding screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountSafeCell.h"
#include "account/AccountSafeViewController.h"
#include "account/BindEmailViewController.h"
#include "account/BindMobileViewController.h"
#include "account/ModifyMobileOldViewController.h"
#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountScreenFixture.h"

namespace shop::testing {
namespace {

constexpr char kSmsCodePath[] = "/phone_number_tokens.json";
constexpr char kCheckPath[] = "/setting/check_phone_number.json";
constexpr char kPhonePath[] = "/setting/phone_number.json";
constexpr char kEmailPath[] = "/setting/email.json";

class Binding : public AccountScreenTest {
 protected:
  void SetUp() override {
    AccountScreenTest::SetUp();
    // Opening the phone check sends a code request at once, so every test needs this answer in
    // place beforehand.
    server.on("POST", kSmsCodePath).reply(successReply());
  }

  std::vector<std::string> codesSentTo() const {
    std::vector<std::string> phones;
    // "?" stands in the list for a request sent without a phone member.
    for (const auto& request : server.requestsTo(kSmsCodePath))
      phones.push_back(request.formValue("phone_number").value_or("?"));
    return phones;
  }

  void retype(const std::shared_ptr<kit::TextField>& field, const std::string& text) {
    // Cleared first so the typed text replaces any earlier case's entry rather than adding to it.
    field->setText("");
    ASSERT_TRUE(driver().type(field, text));
  }

  std::shared_ptr<kit::Button> codeButton() { return driver().find<kit::Button>("buttonAuthCode"); }

  // Opens the phone check over account safety, as its row's button does.
  std::shared_ptr<ModifyMobileOldViewController> openPhoneCheck(const kit::Json& user = sampleUser()) {
    auto screen = openFromAccountSafety<ModifyMobileOldViewController>(user);
    advance(5);  // past the HUD of the code request on opening
    return screen;
  }

  std::shared_ptr<BindMobileViewController> passPhoneCheck(ModifyMobileOldViewController& check) {
    // Registered before the tap, so the check's request gets a success and the binding screen is
    // pushed.
    server.on("POST", kCheckPath).reply(successReply());
    retype(check.fieldNewPsw(), "123456");
    retype(check.fieldPassword(), "demo1234");
    EXPECT_TRUE(tapped("buttonNext"));
    return topScreen<BindMobileViewController>();
  }
};

TEST_F(Binding, OpeningThePhoneCheckSendsOneCodeToTheBoundPhoneAndStartsTheCoolDown) {
  auto screen = openPhoneCheck();
  EXPECT_EQ(screen->title(), "短信验证");
  EXPECT_EQ(screen->labelTip()->text(), "已向手机138******00发送验证码!");
  const auto sent = server.requestsTo(kSmsCodePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("phone_number"), "13800138000");
  EXPECT_EQ(sent[0].formValue("captcha"), "");
  EXPECT_EQ(sent[0].formValue("authenticity_token"), "secret-token-1");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在获取验证码...", "验证码发送成功"}));
  EXPECT_FALSE(screen->buttonAuthCode()->isEnabled());
  advance(1);
  // The cool-down is sixty seconds from the send: five seconds passed while opening plus this one
  // leaves 54.
  EXPECT_EQ(screen->buttonAuthCode()->title(kit::ControlState::Normal), "54S");
  EXPECT_EQ(screen->fieldNewPsw()->leftView()->frame().size, kit::Size(7, 1));
  EXPECT_EQ(screen->buttonNext()->layer().cornerRadius, screen->buttonNext()->frame().height() / 2);
}

TEST_F(Binding, APhoneCheckOpenedDuringACoolDownSendsNothingAndCountsTheRestOnItsButton) {
  signInStoredUser();
  launch();
  forgetLaunch();
  // Starts the shared cool-down ten seconds before the check opens, so it must show 50 and send
  // nothing.
  appDelegate().smsCodeCountdown().setTimerStart();
  advance(10);
  show(kPersonalTab, std::make_shared<AccountSafeViewController>());
  auto screen = show(kPersonalTab, std::make_shared<ModifyMobileOldViewController>());

  EXPECT_TRUE(server.requestsTo(kSmsCodePath).empty());
  EXPECT_EQ(lastHud(), "50S后才能再次获取验证码");
  EXPECT_FALSE(screen->buttonAuthCode()->isEnabled());
  advance(1);
  EXPECT_EQ(screen->buttonAuthCode()->title(kit::ControlState::Normal), "49S");
  // At sixty seconds in all the button is enabled with its idle title, and a tap now sends to the
  // bound phone.
  advance(49);
  EXPECT_TRUE(screen->buttonAuthCode()->isEnabled());
  EXPECT_EQ(screen->buttonAuthCode()->title(kit::ControlState::Normal), SmsCodeCountdown::kIdleTitle);
  ASSERT_TRUE(tapped("buttonAuthCode"));
  EXPECT_EQ(codesSentTo(), std::vector<std::string>{"13800138000"});
}

TEST_F(Binding, WithoutABoundPhoneThePhoneCheckSaysSoAndSendsNothing) {
  auto screen = openPhoneCheck(userWith("phone_number", "123"));
  // "123" is not taken as a bound phone; Next then refuses with the same text and neither request
  // is made.
  EXPECT_EQ(screen->labelTip()->text(), "无手机号");
  retype(screen->fieldNewPsw(), "123456");
  retype(screen->fieldPassword(), "demo1234");
  ASSERT_TRUE(tapped("buttonNext"));
  EXPECT_EQ(lastHud(), "无手机号");
  EXPECT_TRUE(server.requestsTo(kSmsCodePath).empty());
  EXPECT_TRUE(server.requestsTo(kCheckPath).empty());
}

TEST_F(Binding, ThePhoneCheckWantsTheCodeThenThePasswordAndShowsTheFieldOfAFailure) {
  auto screen = openPhoneCheck();
  advance(5);
  ASSERT_TRUE(tapped("buttonNext"));
  // Fields are checked in order: the code before the password, each refusal shown before any
  // request.
  EXPECT_EQ(lastHud(), "请输入验证码");
  advance(5);
  retype(screen->fieldNewPsw(), "1");
  ASSERT_TRUE(tapped("buttonNext"));
  EXPECT_EQ(lastHud(), "请输入密码");
  EXPECT_TRUE(server.requestsTo(kCheckPath).empty());
  advance(5);

  // A 422 failure is shown as its field's human name followed by its message: "验证码" and "不正确" give
  // "验证码不正确", and the screen stays.
  server.on("POST", kCheckPath)
      .reply(server::Reply::json(
          {{"status", "fail"},
           {"data", {{"pending_phone_number_token", {{"human_name", "验证码"}, {"message", "不正确"}}}}}},
          422));
  retype(screen->fieldPassword(), "demo1234");
  ASSERT_TRUE(tapped("buttonNext"));
  EXPECT_EQ(lastHud(), "验证码不正确");
  EXPECT_EQ(driver().topViewController(), screen);
}

TEST_F(Binding, APassedPhoneCheckOpensPhoneBindingWhoseCodesWaitForTheSameCoolDown) {
  auto check = openPhoneCheck();
  auto binding = passPhoneCheck(*check);
  ASSERT_NE(binding, nullptr);
  const auto sent = server.requestsTo(kCheckPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("account[phone_number]"), "13800138000");
  EXPECT_EQ(sent[0].formValue("account[pending_phone_number_token]"), "123456");
  EXPECT_EQ(sent[0].formValue("account[current_password]"), "demo1234");
  EXPECT_EQ(sent[0].formValue("authenticity_token"), "secret-token-1");
  EXPECT_EQ(lastHud(), "验证成功");
  EXPECT_EQ(binding->title(), "绑定手机");
  EXPECT_EQ(driver().navigationStack(),
            (std::vector<std::string>{"TabFourViewController", "AccountSafeViewController",
                                      "ModifyMobileOldViewController", "BindMobileViewController"}));

  // Five seconds in opening and five here make ten since the check's send, hence 50 seconds left.
  advance(5);
  retype(binding->fieldMobile(), "13900139000");
  ASSERT_TRUE(tapped("buttonAuthCode"));
  EXPECT_EQ(lastHud(), "50S后才能再次获取验证码");
  // At sixty seconds the tap reaches the new number, so the shared cool-down gates both screens.
  advance(50);
  ASSERT_TRUE(tapped("buttonAuthCode"));
  EXPECT_EQ(codesSentTo(), (std::vector<std::string>{"13800138000", "13900139000"}));
  EXPECT_EQ(lastHud(), "验证码发送成功");
  advance(1);
  // The binding screen's button is expected idle and enabled a second after its send.
  EXPECT_EQ(codeButton()->title(kit::ControlState::Normal), SmsCodeCountdown::kIdleTitle);
  EXPECT_TRUE(codeButton()->isEnabled());
}

TEST_F(Binding, PhoneBindingCountsElevenCharactersAndWantsCodeAndPassword) {
  auto screen = openFromAccountSafety<BindMobileViewController>();
  EXPECT_TRUE(server.requestsTo(kSmsCodePath).empty());
  ASSERT_TRUE(tapped("buttonAuthCode"));
  EXPECT_EQ(lastHud(), "请输入11位手机号");
  // Length is checked first, then code, then password; ten or twelve characters are refused, and
  // even the code button sends nothing for a short number.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
      {"1390013900", "1", "p", "请输入11位手机号"},
      {"139001390001", "1", "p", "请输入11位手机号"},
      {"13900139000", "", "p", "请输入验证码"},
      {"13900139000", "1", "", "请输入密码"}};
  for (const auto& [phone, code, password, refusal] : cases) {
    SCOPED_TRACE(refusal);
    advance(5);
    retype(screen->fieldMobile(), phone);
    retype(screen->fieldAuthCode(), code);
    retype(screen->fieldPassword(), password);
    ASSERT_TRUE(tapped("buttonNext"));
    EXPECT_EQ(lastHud(), refusal);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(Binding, ABoundPhoneChangesTheSignedInUserOnlyAndReturnsToThePersonalTab) {
  server.on("PUT", kPhonePath).reply(successReply());
  auto screen = openFromAccountSafety<BindMobileViewController>();
  // Only the length is checked, so an x at the end is accepted and sent as typed.
  retype(screen->fieldMobile(), "1390013900x");
  retype(screen->fieldAuthCode(), "654321");
  retype(screen->fieldPassword(), "demo1234");
  ASSERT_TRUE(tapped("buttonNext"));

  const auto sent = server.requestsTo(kPhonePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  EXPECT_EQ(sent[0].formValue("account[phone_number]"), "1390013900x");
  EXPECT_EQ(sent[0].formValue("account[pending_phone_number_token]"), "654321");
  EXPECT_EQ(sent[0].formValue("account[current_password]"), "demo1234");
  EXPECT_EQ(sent[0].formValue("authenticity_token"), "secret-token-1");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在绑定...", "绑定成功"}));
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
  EXPECT_EQ(appDelegate().userLogin()->phone_number, "1390013900x");

  auto safety = show(kPersonalTab, std::make_shared<AccountSafeViewController>());
  auto row = std::dynamic_pointer_cast<AccountSafeCell>(
      safety->tableMain()->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 0)));
  // The new value is masked like any eleven characters, keeping "139" and "900x".
  EXPECT_EQ(row->labelTip()->text(), "*139****900x");

  // After relaunch the stored user's phone returns, so binding changes only the user held in
  // memory.
  relaunch();
  EXPECT_EQ(appDelegate().userLogin()->phone_number, "13800138000");
}

TEST_F(Binding, EmailBindingRefusesWhatTheSessionCheckRejectsThenWantsThePassword) {
  auto screen = openFromAccountSafety<BindEmailViewController>();
  EXPECT_EQ(screen->title(), "绑定邮箱");
  // An empty address and one the check rejects get the same refusal; a passing address moves on to
  // the password.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "请输入正确的邮箱地址"}, {"me@my-site.com", "请输入正确的邮箱地址"}, {"me@site.com", "请输入密码"}};
  for (const auto& [email, refusal] : cases) {
    SCOPED_TRACE(email);
    advance(5);
    retype(screen->fieldEmail(), email);
    ASSERT_TRUE(tapped("buttonNext"));
    EXPECT_EQ(lastHud(), refusal);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(Binding, ABoundEmailChangesTheSignedInUserAndAFailureShowsItsField) {
  server.on("PUT", kEmailPath)
      .reply(server::Reply::json(
          {{"status", "fail"}, {"data", {{"email", {{"human_name", "邮箱"}, {"message", "已被使用"}}}}}}, 422));
  auto screen = openFromAccountSafety<BindEmailViewController>();
  retype(screen->fieldEmail(), "new@site.com");
  retype(screen->fieldPassword(), "demo1234");
  ASSERT_TRUE(tapped("buttonNext"));
  // The failure names the email field and leaves the signed-in user's email as it was.
  EXPECT_EQ(lastHud(), "邮箱已被使用");
  EXPECT_EQ(appDelegate().userLogin()->email, "player@example.com");

  server.on("PUT", kEmailPath).reply(successReply());
  advance(5);
  // The fields still hold their text, so the second tap sends the same address and password.
  ASSERT_TRUE(tapped("buttonNext"));
  const auto sent = server.requestsTo(kEmailPath);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formValue("account[email]"), "new@site.com");
  EXPECT_EQ(sent[1].formValue("account[current_password]"), "demo1234");
  EXPECT_EQ(sent[1].formValue("authenticity_token"), "secret-token-1");
  EXPECT_EQ(lastHud(), "绑定成功");
  EXPECT_EQ(appDelegate().userLogin()->email, "new@site.com");
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
}

}  // namespace
}  // namespace shop::testing
