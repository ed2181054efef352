/*
 * Drives the demo shop's sign-up, phone and mail recovery, unlock and captcha endpoints over HTTP,
 * and checks each outcome against the codes and links the shop writes to its log. The fixture
 * replaces the log sink with one that appends every line to a locked vector. Helpers then scan
 * that vector newest first for the captcha answer, SMS code or mailed link that a request just
 * produced. Tests draw a captcha first, keep its cookie for later posts, and read a code only
 * after the request that sends it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <regex>

#include "platform/core/Log.h"
#include "platform/image/Image.h"
#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Sign-up, recovery and unlock against the demo shop, reading the codes and links it writes to the console.
class DemoAccountAccess : public DemoShopFixture {
 protected:
  DemoAccountAccess() {
    // The sink is installed in the constructor body, after mutex_ and console_ exist, and the old
    // sink is kept so the destructor can put it back; the lock pairs with lastMatch and console,
    // which read the same vector.
    previousSink_ = kit::Log::setSink([this](kit::Log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      console_.emplace_back(line);
    });
  }
  // Restoring in the destructor body runs before the members are destroyed, so no log line can
  // reach the lambda after console_ is gone.
  ~DemoAccountAccess() override { kit::Log::setSink(previousSink_); }

  // Shows the client a captcha: its cookie, and the answer as the console gave it.
  struct Captcha {
    std::string cookie;
    std::string answer;
  };
  // With an empty cookie the client starts fresh; when the reply sets no captcha cookie, the
  // cookie passed in is kept, so a redraw on a known client keeps its id and gets a new answer.
  Captcha drawCaptcha(const std::string& cookie = "") {
    auto result = get("/captcha", cookie);
    EXPECT_TRUE(result);
    auto set = setCookie(result, "_shop_captcha");
    // Only the name=value part before the first ';' is kept, e.g. "_shop_captcha=<id>; Path=/;
    // HttpOnly" becomes "_shop_captcha=<id>"; with no ';', find gives npos and the whole text
    // stays. The answer is the newest four-digit captcha the log holds.
    return {set.empty() ? cookie : set.substr(0, set.find(';')), lastMatch(R"(demo captcha: (\d{4}))")};
  }

  // The last thing of the console that the pattern's group caught, or "".
  std::string lastMatch(const std::string& pattern) {
    std::lock_guard lock(mutex_);
    const std::regex regex(pattern);
    // Searching from the end lets the newest matching line win, so an older code for the same
    // target never shadows a fresh one; the wanted part must be the pattern's first group.
    for (auto line = console_.rbegin(); line != console_.rend(); ++line) {
      std::smatch found;
      if (std::regex_search(*line, found, regex)) return found[1].str();
    }
    return "";
  }
  // Reads the newest six-digit SMS code logged for exactly this number.
  std::string lastCode(const std::string& phone) { return lastMatch("demo SMS to " + phone + R"(: 验证码 (\d{6}))"); }
  std::string lastLink(const std::string& email) {
    return lastMatch("demo mail to " + email + R"(: .* https?://[^/]+(/\S+))");
  }

  // Turns a reply into one comparable string: for status "fail" it is the first message listed
  // under the first field in data; otherwise it is "status " plus the status, or "status ?" when
  // there is none, so an unexpected success shows in the assertion output.
  std::string failure(const httplib::Result& result) {
    auto body = json(result);
    if (body["status"] != "fail") return "status " + body.value("status", std::string("?"));
    return body["data"].begin()->at(0).get<std::string>();
  }

  // True only when the sign-in reply's status is exactly "success"; any refusal, including for an
  // unconfirmed or locked account, reads as false.
  bool signsIn(const std::string& login, const std::string& password) {
    return json(post("/sign_in.json", {{"account[login_name]", login}, {"account[password]", password}}))["status"] ==
           "success";
  }

  // Returns a copy made under the lock, so the caller can loop over it while later requests keep
  // logging.
  std::vector<std::string> console() {
    std::lock_guard lock(mutex_);
    return console_;
  }

 private:
  std::mutex mutex_;
  // Every log line since the fixture was built, oldest first.
  std::vector<std::string> console_;
  kit::Log::Sink previousSink_;
};

TEST_F(DemoAccountAccess, TheCaptchaIsAPictureWhoseAnswerStaysWithTheClient) {
  auto result = get("/captcha?_=1750000000");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
  // The cookie carries only a 32-hex-digit id, limited to path / and marked HttpOnly.
  EXPECT_THAT(setCookie(result, "_shop_captcha"), MatchesRegex("_shop_captcha=[0-9a-f]{32}; Path=/; HttpOnly"));
  // The body must decode as an image of exactly 168 by 62 pixels.
  auto picture = kit::Image::decode(kit::Bytes(result->body.begin(), result->body.end()));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 168);
  EXPECT_EQ(picture->height(), 62);

  auto first = drawCaptcha();
  // Redrawing with the first cookie must keep the same id and still log a four-digit answer.
  auto again = drawCaptcha(first.cookie);
  EXPECT_EQ(again.cookie, first.cookie) << "the client keeps its id; only the answer changes";
  EXPECT_THAT(again.answer, MatchesRegex("[0-9]{4}"));
}

TEST_F(DemoAccountAccess, APhoneSignUpTakesTheCaptchaAndTheTextedCode) {
  auto captcha = drawCaptcha();
  // A wrong answer is refused, yet the same captcha passes in the next post, so one miss does not
  // void it; the last test shows that five misses do.
  EXPECT_EQ(
      failure(post("/phone_number_tokens.json", {{"phone_number", "13700000000"}, {"captcha", "x"}}, captcha.cookie)),
      "图片验证码错误");
  // A right captcha is not enough when the number already has an account; that refusal comes
  // before any code is sent.
  EXPECT_EQ(failure(post("/phone_number_tokens.json", {{"phone_number", "13800000000"}, {"captcha", captcha.answer}},
                         captcha.cookie)),
            "手机号已被使用");
  auto sent =
      post("/phone_number_tokens.json", {{"phone_number", "13700000000"}, {"captcha", captcha.answer}}, captcha.cookie);
  EXPECT_EQ(json(sent)["status"], "success");
  const auto code = lastCode("13700000000");
  ASSERT_THAT(code, MatchesRegex("[0-9]{6}"));
  // Asking again for the same number straight away is refused with the one-minute message; no time
  // is advanced between the two requests.
  EXPECT_EQ(failure(post("/phone_number_tokens.json", {{"phone_number", "13700000000"}, {"captcha", captcha.answer}},
                         captcha.cookie)),
            "验证码已发送，请一分钟后再试");

  // The first sign-up sends the wrong SMS code "000000" and must be refused on that code.
  httplib::Params form{{"account[phone_number]", "13700000000"},
                       {"account[pending_phone_number_token]", "000000"},
                       {"account[captcha]", captcha.answer},
                       {"account[password]", "newpass99"},
                       {"account[password_confirmation]", "newpass99"}};
  EXPECT_EQ(failure(post("/sign_up.json", form, captcha.cookie)), "短信验证码错误");
  // httplib::Params is a multimap, so the old token is erased before the real code goes in;
  // emplace alone would send both values.
  form.erase("account[pending_phone_number_token]");
  form.emplace("account[pending_phone_number_token]", code);
  // Without the captcha cookie, the answer cannot be matched to this client, so the same form
  // fails on the captcha.
  EXPECT_EQ(failure(post("/sign_up.json", form)), "图片验证码错误") << "without the client's captcha";
  EXPECT_EQ(json(post("/sign_up.json", form, captcha.cookie))["status"], "success");
  EXPECT_TRUE(signsIn("13700000000", "newpass99"));
  // Replaying the form that succeeded is refused, because the number now has an account.
  EXPECT_EQ(failure(post("/sign_up.json", form, captcha.cookie)), "手机号已被使用");

  // Codes and links are logged, but the password must never appear in any log line.
  for (const auto& line : console()) EXPECT_THAT(line, ::testing::Not(HasSubstr("newpass99")));
}

TEST_F(DemoAccountAccess, ASignedInPersonGetsACodeForTheirOwnNumberWithoutACaptcha) {
  auto user = signIn("13800000000");
  // Signed in and carrying the session token, the request may leave the captcha empty for the
  // account's own number.
  auto sent = post("/phone_number_tokens.json", withToken(user, {{"phone_number", "13800000000"}, {"captcha", ""}}),
                   user.cookie);
  EXPECT_EQ(json(sent)["status"], "success");
  EXPECT_THAT(lastCode("13800000000"), MatchesRegex("[0-9]{6}"));
  // With a forged token the request is handled as an anonymous sign-up, so another seeded
  // account's number is refused as taken instead of getting a code.
  auto forged = post("/phone_number_tokens.json", {{"phone_number", "13900000000"}, {"authenticity_token", "forged"}},
                     user.cookie);
  EXPECT_EQ(failure(forged), "手机号已被使用") << "without the session's token it is a sign-up";
}

TEST_F(DemoAccountAccess, SignUpRefusesShortOrDifferentPasswords) {
  auto captcha = drawCaptcha();
  struct Case {
    std::string password, confirmation, message;
  };
  // The first case is seven characters, under the eight-character minimum; the second pair differs
  // only in the case of its last letter.
  for (const auto& [password, confirmation, message] :
       {Case{"short7c", "short7c", "密码至少8位"}, Case{"longenough", "longenougH", "两次密码输入不同"}}) {
    EXPECT_EQ(failure(post("/sign_up.json",
                           {{"account[email]", "fresh@example.com"},
                            {"account[captcha]", captcha.answer},
                            {"account[password]", password},
                            {"account[password_confirmation]", confirmation}},
                           captcha.cookie)),
              message);
  }
}

TEST_F(DemoAccountAccess, AnEmailSignUpWaitsForTheMailsLink) {
  auto captcha = drawCaptcha();
  auto result = post("/sign_up.json",
                     {{"account[email]", "fresh@example.com"},
                      {"account[captcha]", captcha.answer},
                      {"account[password]", "newpass99"},
                      {"account[password_confirmation]", "newpass99"}},
                     captcha.cookie);
  EXPECT_EQ(json(result)["status"], "success");
  // After an email sign-up, sign-in fails as unconfirmed until the mailed link is opened.
  auto refused =
      json(post("/sign_in.json", {{"account[login_name]", "fresh@example.com"}, {"account[password]", "newpass99"}}));
  EXPECT_EQ(refused["message"], "authentication.failure.unconfirmed");

  const auto link = lastLink("fresh@example.com");
  ASSERT_THAT(link, MatchesRegex("/mail/confirm/[0-9a-f]{32}"));
  EXPECT_EQ(get(link)->status, 200);
  EXPECT_TRUE(signsIn("fresh@example.com", "newpass99"));
  // The first GET confirms the account; the same link then answers 404.
  EXPECT_EQ(get(link)->status, 404) << "a link works once";
}

TEST_F(DemoAccountAccess, APhoneRecoverySetsTheNewPasswordOnce) {
  auto captcha = drawCaptcha();
  // A number with no account gets no recovery code.
  EXPECT_EQ(failure(post("/password/token.json", {{"phone_number", "13700000000"}, {"captcha", captcha.answer}},
                         captcha.cookie)),
            "手机号未注册");
  ASSERT_EQ(json(post("/password/token.json", {{"phone_number", "13800000000"}, {"captcha", captcha.answer}},
                      captcha.cookie))["status"],
            "success");
  // lastCode runs after the token request, so the form holds the code that request just sent.
  const httplib::Params form{{"account[phone_number]", "13800000000"},
                             {"account[pending_phone_number_token]", lastCode("13800000000")},
                             {"account[captcha]", captcha.answer},
                             {"account[password]", "changed99"},
                             {"account[password_confirmation]", "changed99"}};
  EXPECT_EQ(json(post("/password.json", form, captcha.cookie))["status"], "success");
  EXPECT_TRUE(signsIn("13800000000", "changed99"));
  // The seeded password stops working once the new one is set.
  EXPECT_FALSE(signsIn("13800000000", "demo1234"));
  // Replaying the same form fails on the SMS code, because the code was used up.
  EXPECT_EQ(failure(post("/password.json", form, captcha.cookie)), "短信验证码错误") << "the code was used";
}

TEST_F(DemoAccountAccess, APhoneUnlockNeedsALockedAccountAndItsCode) {
  auto captcha = drawCaptcha();
  // An active account cannot ask for an unlock code.
  EXPECT_EQ(failure(post("/unlock/token.json", {{"phone_number", "13800000000"}, {"captcha", captcha.answer}},
                         captcha.cookie)),
            "账号未被锁定");
  ASSERT_EQ(json(post("/unlock/token.json", {{"phone_number", "13900000000"}, {"captcha", captcha.answer}},
                      captcha.cookie))["status"],
            "success");
  // The locked seeded account is refused sign-in with its own password until it is unlocked.
  EXPECT_FALSE(signsIn("13900000000", "demo1234"));
  const httplib::Params form{{"account[phone_number]", "13900000000"},
                             {"account[pending_phone_number_token]", lastCode("13900000000")},
                             {"account[captcha]", captcha.answer}};
  EXPECT_EQ(json(post("/unlock.json", form, captcha.cookie))["status"], "success");
  EXPECT_TRUE(signsIn("13900000000", "demo1234"));
}

TEST_F(DemoAccountAccess, MailedLinksUnlockAndResetThePassword) {
  auto captcha = drawCaptcha();
  EXPECT_EQ(
      failure(post("/password.json", {{"account[email]", "nobody@example.com"}, {"account[captcha]", captcha.answer}},
                   captcha.cookie)),
      "邮箱未注册");
  EXPECT_EQ(failure(post("/unlock.json", {{"account[email]", "demo@example.com"}, {"account[captcha]", captcha.answer}},
                         captcha.cookie)),
            "账号未被锁定");
  ASSERT_EQ(json(post("/password.json", {{"account[email]", "demo@example.com"}, {"account[captcha]", captcha.answer}},
                      captcha.cookie))["status"],
            "success");
  const auto link = lastLink("demo@example.com");
  ASSERT_THAT(link, MatchesRegex("/mail/password/[0-9a-f]{32}"));
  // Opening the reset link serves an HTML page with a POST form.
  EXPECT_THAT(get(link)->body, HasSubstr("<form method=\"post\">"));
  // A short password is refused with 422, and the same link still accepts the next valid try, so a
  // refusal does not use it up.
  EXPECT_EQ(post(link, {{"password", "short"}, {"password_confirmation", "short"}})->status, 422);
  EXPECT_EQ(post(link, {{"password", "mailed999"}, {"password_confirmation", "mailed999"}})->status, 200);
  EXPECT_TRUE(signsIn("demo@example.com", "mailed999"));
}

TEST_F(DemoAccountAccess, ACaptchaAnsweredWrongTooOftenOrTooOldStopsWorking) {
  auto captcha = drawCaptcha();
  const httplib::Params wrong{{"phone_number", "13800000000"}, {"captcha", "wrong"}};
  // Five wrong answers are posted and their replies ignored; after that even the right answer is
  // refused.
  for (int i = 0; i < 5; ++i) post("/password/token.json", wrong, captcha.cookie);
  EXPECT_EQ(failure(post("/password/token.json", {{"phone_number", "13800000000"}, {"captcha", captcha.answer}},
                         captcha.cookie)),
            "图片验证码错误");

  // The redraw keeps the cookie; moving the fixture clock on by 601 seconds then makes even this
  // fresh answer fail.
  auto fresh = drawCaptcha(captcha.cookie);
  clock->advanceBy(601);
  EXPECT_EQ(
      failure(post("/password/token.json", {{"phone_number", "13800000000"}, {"captcha", fresh.answer}}, fresh.cookie)),
      "图片验证码错误");
}

}  // namespace
}  // namespace shop::server::demo::testing
