/*
 * Exercises the demo shop's account settings for a user whom SetUp signs in: password change,
 * email and phone binding, and profile and avatar upload. As in the access tests, log lines are
 * captured in a locked vector, so codeSentTo can request an SMS code and read it back. put and the
 * direct client calls send the session cookie, and withToken adds the session's token. The sink is
 * set in the constructor, before SetUp signs in, and restored in the destructor. upload posts a
 * multipart form built from the profile's upload fields.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/image/Image.h"
#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

class DemoAccountSetting : public DemoShopFixture {
 protected:
  DemoAccountSetting() {
    previousSink_ = kit::Log::setSink([this](kit::Log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      console_.emplace_back(line);
    });
  }
  ~DemoAccountSetting() override { kit::Log::setSink(previousSink_); }
  // SetUp runs after the constructor, so the sign-in happens with the sink already installed and
  // every test starts signed in.
  void SetUp() override { user = signIn(); }

  // Asks, signed in, for a code to the phone and answers the one the console showed.
  std::string codeSentTo(const std::string& phone) {
    // The empty captcha is accepted only because the request carries the session cookie and token;
    // the scan then runs newest first, so a later code to the same number wins, and "" comes back
    // when none was logged.
    EXPECT_EQ(json(client().Post("/phone_number_tokens.json", {{"Cookie", user.cookie}},
                                 withToken(user, {{"phone_number", phone}, {"captcha", ""}})))["status"],
              "success");
    std::lock_guard lock(mutex_);
    const std::regex sms("demo SMS to " + phone + R"(: 验证码 (\d{6}))");
    for (auto line = console_.rbegin(); line != console_.rend(); ++line) {
      std::smatch found;
      if (std::regex_search(*line, found, sms)) return found[1].str();
    }
    return "";
  }

  httplib::Result put(const std::string& path, const httplib::Params& form) {
    // Every PUT carries both the session cookie and the token; SettingsNeedTheSessionAndItsToken
    // shows that each of the two is required.
    return client().Put(path, {{"Cookie", user.cookie}}, withToken(user, form));
  }
  httplib::Result upload(const kit::Json& form, const std::string& file) {
    httplib::MultipartFormDataItems items;
    // Each field of the profile's upload form becomes a plain text part, and the file part follows
    // as "jpg" of type image/jpeg; no cookie is sent, so these fields alone must authorise the
    // upload.
    for (const auto& [key, value] : form.items()) items.push_back({key, value.get<std::string>(), "", ""});
    items.push_back({"file", file, "jpg", "image/jpeg"});
    return client().Post("/upload", items);
  }
  static std::string fail(const httplib::Result& result) {
    auto body = json(result);
    // Unlike failure in the access tests, any reply that is not a fail yields "", so an unexpected
    // success compares as an empty message.
    return body["status"] == "fail" ? body["data"].begin().value()[0].get<std::string>() : "";
  }
  static std::string jpeg() {
    // A solid 8 by 8 image at quality 1.0; the upload test compares the served file with a second
    // call's bytes, so this encoding must give the same bytes on every call.
    auto bytes = kit::Image::filled(8, 8, kit::Rgba{10, 20, 30, 255})->encodeJpeg(1.0);
    return {bytes->begin(), bytes->end()};
  }

  SignedIn user;

 private:
  std::mutex mutex_;
  std::vector<std::string> console_;
  kit::Log::Sink previousSink_;
};

TEST_F(DemoAccountSetting, PasswordChangeWantsTheCurrentPasswordAndTakesTheNewOneForSignIn) {
  // First the current password is wrong, then it is right but the two new passwords differ; each
  // case gets its own message.
  EXPECT_EQ(fail(put("/setting/password.json", {{"account[current_password]", "nope"},
                                                {"account[password]", "x"},
                                                {"account[password_confirmation]", "x"}})),
            "当前密码不正确");
  EXPECT_EQ(fail(put("/setting/password.json", {{"account[current_password]", "demo1234"},
                                                {"account[password]", "x"},
                                                {"account[password_confirmation]", "y"}})),
            "两次密码输入不同");
  // A one-letter new password is accepted here and then works for sign-in by phone.
  auto changed = put(
      "/setting/password.json",
      {{"account[current_password]", "demo1234"}, {"account[password]", "x"}, {"account[password_confirmation]", "x"}});
  EXPECT_EQ(json(changed)["status"], "success");
  auto signIn = post("/sign_in.json", {{"account[login_name]", "13800000000"}, {"account[password]", "x"}});
  EXPECT_EQ(json(signIn)["status"], "success");
}

TEST_F(DemoAccountSetting, SettingsNeedTheSessionAndItsToken) {
  // The session cookie without the token gives 422, and a request with no cookie gives 401.
  auto withoutToken =
      client().Put("/setting/email.json", {{"Cookie", user.cookie}},
                   httplib::Params{{"account[email]", "a@b.cn"}, {"account[current_password]", "demo1234"}});
  EXPECT_EQ(withoutToken->status, 422);
  EXPECT_EQ(get("/setting/info.json")->status, 401);
}

TEST_F(DemoAccountSetting, PhoneCheckAndBindingTakeTheCodeSentAndRefuseATakenNumber) {
  // Checking the account's own number takes its fresh code plus the current password.
  const std::string ownCode = codeSentTo("13800000000");
  ASSERT_EQ(ownCode.size(), 6u);
  const httplib::Params check = {{"account[phone_number]", "13800000000"},
                                 {"account[pending_phone_number_token]", ownCode},
                                 {"account[current_password]", "demo1234"}};
  auto checked = client().Post("/setting/check_phone_number.json", {{"Cookie", user.cookie}}, withToken(user, check));
  EXPECT_EQ(json(checked)["status"], "success");

  // The code for the new number is requested before the code for the taken one, and it still binds
  // afterwards.
  const std::string newCode = codeSentTo("13900000001");
  EXPECT_EQ(fail(put("/setting/phone_number.json", {{"account[phone_number]", "13900000001"},
                                                    {"account[pending_phone_number_token]", "000000"},
                                                    {"account[current_password]", "demo1234"}})),
            "验证码不正确");
  // Even a valid code for it does not let this account take a number owned by another account.
  const std::string takenCode = codeSentTo("13900000000");
  EXPECT_EQ(fail(put("/setting/phone_number.json", {{"account[phone_number]", "13900000000"},
                                                    {"account[pending_phone_number_token]", takenCode},
                                                    {"account[current_password]", "demo1234"}})),
            "手机号已被使用");
  auto bound = put("/setting/phone_number.json", {{"account[phone_number]", "13900000001"},
                                                  {"account[pending_phone_number_token]", newCode},
                                                  {"account[current_password]", "demo1234"}});
  EXPECT_EQ(json(bound)["status"], "success");
  // Signing in with the new number shows that the binding replaced the login.
  auto signIn = post("/sign_in.json", {{"account[login_name]", "13900000001"}, {"account[password]", "demo1234"}});
  EXPECT_EQ(json(signIn)["data"]["phone_number"], "13900000001");
}

TEST_F(DemoAccountSetting, EmailBindingRefusesAnAddressOfAnotherAccount) {
  // An upper-cased copy of another account's address is refused, so addresses compare without
  // regard to case.
  EXPECT_EQ(fail(put("/setting/email.json",
                     {{"account[email]", "DEMO@example.com"}, {"account[current_password]", "demo1234"}})),
            "邮箱已被使用");
  auto bound =
      put("/setting/email.json", {{"account[email]", "me@site.cn"}, {"account[current_password]", "demo1234"}});
  EXPECT_EQ(json(bound)["status"], "success");
}

TEST_F(DemoAccountSetting, ProfileHandsOutAnUploadFormWhoseUploadBecomesTheAvatar) {
  auto profile = json(get("/setting/info.json", user.cookie))["data"];
  EXPECT_EQ(profile["nick_name"], "演示玩家");
  EXPECT_EQ(profile["gender"], 0);
  EXPECT_EQ(profile["avatar"], "/images/avatars/1.png");
  const auto form = profile["qiniu_params"];
  EXPECT_EQ(form["x:account_id"], "1");
  // The profile hands out an upload form whose token is 32 characters long.
  EXPECT_EQ(form["token"].get<std::string>().size(), 32u);

  // A body that is not a picture is refused with 401 even with a valid form, and so is a real
  // picture sent with a forged token.
  EXPECT_EQ(upload(form, "not a picture")->status, 401);
  auto forged = form;
  forged["token"] = "0";
  EXPECT_EQ(upload(forged, jpeg())->status, 401);
  auto stored = json(upload(form, jpeg()));
  const std::string destUrl = stored["dest_url"];
  // dest_url is absolute under the shop's base URL; cutting off the base leaves the path to fetch
  // through the fixture, and the file served there must equal the uploaded bytes.
  ASSERT_TRUE(destUrl.starts_with(shop.baseUrl() + "/uploads/"));
  auto served = get(destUrl.substr(shop.baseUrl().size()));
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->body, jpeg());

  // The stored URL becomes the avatar, and the sign-in reply returns it as well.
  auto changed = put("/setting/info.json",
                     {{"account[nick_name]", "新名字"}, {"account[gender]", "1"}, {"account[avatar]", destUrl}});
  EXPECT_EQ(json(changed)["data"]["avatar"], destUrl);
  auto again = json(get("/setting/info.json", user.cookie))["data"];
  EXPECT_EQ(again["nick_name"], "新名字");
  EXPECT_EQ(again["gender"], 1);
  auto signIn = post("/sign_in.json", {{"account[login_name]", "13800000000"}, {"account[password]", "demo1234"}});
  EXPECT_EQ(json(signIn)["data"]["avatar"], destUrl);
}

TEST_F(DemoAccountSetting, ProfileChangeRefusesAnEmptyNameOrAnUnknownGenderAndKeepsAnAbsentAvatar) {
  EXPECT_EQ(fail(put("/setting/info.json", {{"account[nick_name]", ""}, {"account[gender]", "0"}})), "昵称不能为空");
  EXPECT_EQ(fail(put("/setting/info.json", {{"account[nick_name]", "a"}, {"account[gender]", "7"}})), "性别不正确");
  // When no avatar field is sent, the existing default avatar is kept.
  auto changed = put("/setting/info.json", {{"account[nick_name]", "a"}, {"account[gender]", "2"}});
  EXPECT_EQ(json(changed)["data"]["avatar"], "/images/avatars/1.png");
}

}  // namespace
}  // namespace shop::server::demo::testing
