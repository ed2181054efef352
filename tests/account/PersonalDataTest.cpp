/*
 * Drives the personal-data screen against a fake server. The screen loads the profile with one GET
 * of kInfo, fills the name field, the gender buttons and the avatar, and saves with a PUT to the
 * same path. A picked photo is first sent as a multipart POST to /upload, built from the profile's
 * qiniu_params, and the returned dest_url becomes the avatar in the PUT. The PersonalData fixture
 * makes a scripted image picker current before each test and clears it afterwards, and
 * pickRedPhoto steps through the sheet and then the picker in that order. Results are read back
 * from recorded requests, HUD texts, the app delegate's login and the session helper's stored
 * info.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "account/PersonalDataBottomView.h"
#include "account/PersonalDataViewController.h"
#include "frame/AppDelegate.h"
#include "platform/device/ImagePickerController.h"
#include "platform/device/ScriptedImagePickerClient.h"
#include "platform/image/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextField.h"
#include "services/ICSessionHelper.h"
#include "tests/account/AccountScreenFixture.h"
#include "ui/ICMediaPhotoHelper.h"

namespace shop::testing {
namespace {

// The loading GET and the saving PUT share this path, so requestsTo(kInfo) counts both; a save is
// the second entry.
constexpr char kInfo[] = "/setting/info.json";
const kit::Rgba kRed{220, 20, 20, 255};

// Builds the profile reply, with avatar "/avatar/42.png" and gender 1 by default; passing nullptr
// for either leaves that key out entirely, which is how tests get a profile with no gender and so
// a male selection.
kit::Json profile(const kit::Json& avatar = "/avatar/42.png", const kit::Json& gender = 1) {
  // Every qiniu_params entry comes back as a same-named form part of the upload, with the number
  // 42 sent as the text "42".
  kit::Json data = {{"nick_name", "玩家"},
                    {"qiniu_params",
                     {{"token", "up-token"},
                      {"x:account_id", 42},
                      {"x:timestamp", "1700000000"},
                      {"x:dovrin_token", "dt"},
                      {"x:bucket_name", "avatars"}}}};
  if (!avatar.is_null()) data["avatar"] = avatar;
  if (!gender.is_null()) data["gender"] = gender;
  return data;
}

class PersonalData : public AccountScreenTest {
 protected:
  // The picker client must be current before any test opens the photo sheet, since the screen's
  // picker works through whichever client is current.
  void SetUp() override {
    AccountScreenTest::SetUp();
    kit::ImagePickerClient::setCurrent(picker);
  }
  void TearDown() override {
    // Dismisses the shared picker while the scripted client is still current, so a picker left
    // open in one test does not remain on show in the next.
    ICMediaPhotoHelper::shareInstance().ICImagePicker()->dismissViewController(false);
    kit::ImagePickerClient::setCurrent(nullptr);
    AccountScreenTest::TearDown();
  }

  // The GET reply is registered before opening because the screen requests the profile as it
  // appears.
  std::shared_ptr<PersonalDataViewController> openWith(const kit::Json& data) {
    server.on("GET", kInfo).reply(successReply(data));
    return open<PersonalDataViewController>();
  }

  // Chooses "相册获取" in the sheet and picks a red photo.
  void pickRedPhoto(PersonalDataViewController& screen) {
    // An ASSERT in a void helper returns only from the helper, so callers still run their own
    // checks after a failed pick.
    ASSERT_TRUE(driver().tap(screen.buttonEditHead()));
    ASSERT_EQ(kit::Alert::shown().size(), 1u);
    // Answering with kLibraryButton selects "相册获取", so the picker is asked for the photo library.
    kit::Alert::shown().back()->answer(PersonalDataViewController::kLibraryButton);
    settle();
    // A 600x400 image is picked with a 400x400 crop starting at x 100; the save test then expects
    // a 320-wide upload image, so the square crop ends up 320 wide.
    ASSERT_TRUE(picker->choose(kit::Image::filled(600, 400, kRed), kit::Rect{100, 0, 400, 400}));
    settle();
  }

  // Each fixture instance gets its own picker, whose calls() list records every pick request in
  // order.
  std::shared_ptr<kit::ScriptedImagePickerClient> picker = std::make_shared<kit::ScriptedImagePickerClient>();
};

// Checks one GET, a loading HUD that has gone, a hidden tab bar, gender 1 selecting the woman
// button, and a fully transparent bar while this screen is on top.
TEST_F(PersonalData, LoadsTheProfileOnceIntoTheFormUnderATransparentBar) {
  auto screen = openWith(profile());
  EXPECT_EQ(screen->title(), "个人资料");
  EXPECT_EQ(server.requestsTo(kInfo).size(), 1u);
  EXPECT_EQ(hudTexts(), std::vector<std::string>{"正在加载"});
  EXPECT_FALSE(driver().hud().isVisible());
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_EQ(screen->strAvatar(), "/avatar/42.png");
  ASSERT_TRUE(screen->modelQiNiu());
  EXPECT_EQ(screen->modelQiNiu()->token, "up-token");
  // The numeric account_id from the reply is kept as the text "42".
  EXPECT_EQ(screen->modelQiNiu()->account_id, "42");
  EXPECT_EQ(screen->bottomView()->fieldName()->text(), "玩家");
  EXPECT_TRUE(screen->bottomView()->buttonWoman()->isSelected());
  EXPECT_FALSE(screen->bottomView()->buttonMale()->isSelected());
  EXPECT_EQ(screen->bottomView()->buttonWoman()->backgroundColor(), kit::Color::rgb(79, 188, 157));
  EXPECT_EQ(screen->bottomView()->frame(), kit::Rect(10, 277, 300, 291));
  EXPECT_EQ(screen->imageHead()->frame(), kit::Rect(112.5, 91, 95, 95));
  EXPECT_EQ(screen->buttonEditHead()->frame(), kit::Rect(110, 205, 100, 30));
  // A relative avatar path is requested against the fake server's own address.
  EXPECT_EQ(screen->imageHead()->lastRequestedUrl(), server.url("/avatar/42.png"));
  const auto& bar = stack(kPersonalTab)->navigationBar();
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0).a, 0);

  // With another controller pushed over, the bar background becomes opaque; popping back must not
  // load the profile again, so the request count stays at 1.
  show(kPersonalTab, std::make_shared<X6FatherViewController>());
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), (kit::Rgba{60, 102, 183, 255}));
  stack(kPersonalTab)->popViewController(false);
  settle();
  EXPECT_EQ(server.requestsTo(kInfo).size(), 1u);
}

// An absolute https address is requested unchanged rather than joined to the server address.
TEST_F(PersonalData, AnAvatarAddressIsUsedAsItIsOnlyWhenItBeginsWithHttp) {
  auto screen = openWith(profile("https://cdn.example.com/a.png"));
  EXPECT_EQ(screen->imageHead()->lastRequestedUrl(), "https://cdn.example.com/a.png");
}

TEST_F(PersonalData, GendersSelectTheirButtonAndAnyOtherLeavesMale) {
  // Each pair is a gender passed in and the value getUserSex returns: 0, 1 and 2 map to
  // themselves, while 5 and -1 both give "0", the male button.
  const std::vector<std::pair<long long, std::string>> cases = {{0, "0"}, {1, "1"}, {2, "2"}, {5, "0"}, {-1, "0"}};
  for (const auto& [gender, sent] : cases) {
    SCOPED_TRACE(gender);
    // A fresh view is loaded for each case so one case's selection cannot carry into the next.
    PersonalDataBottomView::registerInterfaceFile();
    auto view = kit::Nib::loadFirst<PersonalDataBottomView>(PersonalDataBottomView::kNibName);
    ASSERT_NE(view, nullptr);
    view->setViewContentWithName("名字", gender);
    EXPECT_EQ(view->getUserSex(), sent);
    EXPECT_EQ(view->getUserName(), "名字");
  }
}

TEST_F(PersonalData, SavingWithoutAPictureSendsTheAvatarAsLoadedAndKeepsTheNewName) {
  // The PUT reply names "/ignored.png", yet the login and session keep the avatar that was sent,
  // as checked further down.
  server.on("PUT", kInfo).reply(successReply(kit::Json{{"avatar", "/ignored.png"}}));
  // Gender is left out of the profile, so the form starts with the male button selected.
  auto screen = openWith(profile("/avatar/42.png", nullptr));
  EXPECT_TRUE(screen->bottomView()->buttonMale()->isSelected());
  auto& name = screen->bottomView()->fieldName();
  // Emptied first so the field holds only the new name.
  name->setText("");
  ASSERT_TRUE(driver().type(name, "新名字"));
  // Tapping buttonNone is what makes the PUT carry gender "2".
  ASSERT_TRUE(tapped("buttonNone"));
  ASSERT_TRUE(tapped("buttonSave"));

  const auto sent = server.requestsTo(kInfo);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].method, "PUT");
  EXPECT_EQ(sent[1].formValue("account[nick_name]"), "新名字");
  EXPECT_EQ(sent[1].formValue("account[gender]"), "2");
  EXPECT_EQ(sent[1].formValue("account[avatar]"), "/avatar/42.png");
  EXPECT_EQ(sent[1].formValue("authenticity_token"), "secret-token-1");
  // With no picture picked, no upload is made and the loaded avatar path is sent back as it was.
  EXPECT_TRUE(server.requestsTo("/upload").empty());
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在修改...", "修改成功"}));
  EXPECT_EQ(appDelegate().userLogin()->nick_name, "新名字");
  EXPECT_EQ(appDelegate().userLogin()->avatar, "/avatar/42.png");
  EXPECT_EQ((*ICSessionHelper::userGetinfo())["nick_name"], "新名字");
  EXPECT_EQ((*ICSessionHelper::userGetinfo())["avatar"], "/avatar/42.png");
  // A successful save pops the screen, leaving only the personal tab on the stack.
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
}

TEST_F(PersonalData, SavingAPickedPictureUploadsItThenChangesTheProfileWithoutASecondHud) {
  server.on("POST", "/upload").reply(server::Reply::json({{"dest_url", "https://cloud.example.com/a.jpg"}}));
  // hold keeps the PUT reply back until release, so the test can look at the screen while the
  // change is still in flight.
  auto change = server.on("PUT", kInfo).hold(successReply(kit::Json{{"avatar", "https://cdn.example.com/new.jpg"}}));
  auto screen = openWith(profile());
  pickRedPhoto(*screen);
  ASSERT_NE(screen->imageHeaderUpload(), nullptr);
  EXPECT_EQ(screen->imageHeaderUpload()->width(), 320);
  EXPECT_EQ(screen->imageHead()->image(), screen->imageHeaderUpload());
  EXPECT_EQ(picker->calls(), std::vector<std::string>{"pick(photo library, editing)"});

  ASSERT_TRUE(driver().tap("buttonSave"));
  // Runs the loop until the server holds one PUT; the zero timeout makes each check a plain poll.
  ASSERT_TRUE(driver().runUntil([&] { return change.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  // Between a finished upload and the profile change no HUD is visible, which is the "without a
  // second HUD" part.
  EXPECT_FALSE(driver().hud().isVisible());
  change.release();
  settle();

  const auto uploads = server.requestsTo("/upload");
  ASSERT_EQ(uploads.size(), 1u);
  std::map<std::string, std::string> parts;
  // Keys each part by name, taking the content type for the file part and the body for the rest,
  // so the order of parts does not matter.
  for (const auto& part : uploads[0].parts) parts[part.name] = part.name == "file" ? part.contentType : part.body;
  EXPECT_EQ(parts, (std::map<std::string, std::string>{{"file", "image/jpeg"},
                                                       {"token", "up-token"},
                                                       {"x:account_id", "42"},
                                                       {"x:bucket_name", "avatars"},
                                                       {"x:dovrin_token", "dt"},
                                                       {"x:timestamp", "1700000000"}}));
  const auto changes = server.requestsTo(kInfo);
  ASSERT_EQ(changes.size(), 2u);
  // The PUT carries the upload's dest_url, while the login and session end up with the avatar from
  // the PUT reply.
  EXPECT_EQ(changes[1].formValue("account[avatar]"), "https://cloud.example.com/a.jpg");
  EXPECT_EQ(changes[1].formValue("account[gender]"), "1");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在修改...", "修改成功"}));
  EXPECT_EQ(appDelegate().userLogin()->avatar, "https://cdn.example.com/new.jpg");
  EXPECT_EQ((*ICSessionHelper::userGetinfo())["avatar"], "https://cdn.example.com/new.jpg");
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
}

TEST_F(PersonalData, AFailedUploadKeepsThePictureAndAnotherSaveUploadsAgain) {
  // An upload reply without dest_url counts as a failure: an error HUD, no PUT, and the picture
  // kept.
  server.on("POST", "/upload").reply(server::Reply::json({{"key", "no address"}}));
  auto screen = openWith(profile());
  pickRedPhoto(*screen);
  ASSERT_TRUE(tapped("buttonSave"));
  EXPECT_EQ(lastHud(), "上传失败");
  EXPECT_EQ(hudKind(), kit::ProgressHud::Kind::Error);
  EXPECT_EQ(server.requestsTo(kInfo).size(), 1u);
  // Lets the error HUD go before the next save is tapped.
  advance(5);

  // A 401 upload reply gives the network-error text; the second save uploads again and the screen
  // stays on top.
  server.on("POST", "/upload").reply(server::Reply::json({{"error", "expired"}}, 401));
  ASSERT_TRUE(tapped("buttonSave"));
  EXPECT_EQ(lastHud(), "网络错误，请检查网络情况");
  EXPECT_EQ(server.requestsTo("/upload").size(), 2u);
  EXPECT_NE(screen->imageHeaderUpload(), nullptr);
  EXPECT_EQ(driver().topViewController(), screen);
}

TEST_F(PersonalData, AProfileChangeFailureShowsTheMessageAsItComes) {
  // The failure message is shown exactly as the server sent it, and the stored nickname stays
  // "玩家".
  server.on("PUT", kInfo).reply(failReply("昵称太长"));
  auto screen = openWith(profile());
  ASSERT_TRUE(tapped("buttonSave"));
  EXPECT_EQ(lastHud(), "昵称太长");
  EXPECT_EQ(driver().topViewController(), screen);
  EXPECT_EQ(appDelegate().userLogin()->nick_name, "玩家");
}

TEST_F(PersonalData, CancellingThePickOrTheSheetKeepsTheAvatarAndAnEarlierPicture) {
  auto screen = openWith(profile());
  pickRedPhoto(*screen);
  const auto earlier = screen->imageHeaderUpload();

  ASSERT_TRUE(driver().tap(screen->buttonEditHead()));
  // Choosing the camera this time; cancelling the picker must leave the earlier picture in place.
  kit::Alert::shown().back()->answer(PersonalDataViewController::kCameraButton);
  settle();
  EXPECT_EQ(picker->calls().back(), "pick(camera, editing)");
  ASSERT_TRUE(picker->cancel());
  settle();
  ASSERT_TRUE(driver().tap(screen->buttonEditHead()));
  const auto sheet = kit::Alert::shown().back();
  EXPECT_EQ(sheet->title(), "选择照片");
  EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"相机拍照获取", "相册获取", "取消"}));
  // Cancelling the sheet makes no picker call, so only the library and camera picks are recorded.
  sheet->answer(sheet->cancelButtonIndex());
  settle();

  EXPECT_EQ(screen->imageHeaderUpload(), earlier);
  EXPECT_EQ(screen->imageHead()->image(), earlier);
  EXPECT_EQ(picker->calls().size(), 2u);
  EXPECT_EQ(driver().topViewController(), screen);
}

// After a failed load the form keeps its built-in state: the male button, and neither upload
// parameters nor an avatar.
TEST_F(PersonalData, ALoadFailureLeavesTheFormAsBuiltAndASaveSendsNoAvatar) {
  server.on("GET", kInfo).reply(failReply("请先登录"));
  server.on("PUT", kInfo).reply(successReply());
  auto screen = open<PersonalDataViewController>();
  EXPECT_EQ(lastHud(), "请先登录");
  EXPECT_TRUE(screen->bottomView()->buttonMale()->isSelected());
  EXPECT_FALSE(screen->modelQiNiu());
  EXPECT_FALSE(screen->strAvatar());
  // Waits out the error HUD so the save tap is not blocked by it.
  advance(5);
  ASSERT_TRUE(tapped("buttonSave"));
  const auto sent = server.requestsTo(kInfo);
  ASSERT_EQ(sent.size(), 2u);
  // With no loaded avatar the PUT leaves out account[avatar] entirely, and gender goes as "0".
  EXPECT_FALSE(sent[1].formValue("account[avatar]"));
  EXPECT_EQ(sent[1].formValue("account[gender]"), "0");
}

}  // namespace
}  // namespace shop::testing
