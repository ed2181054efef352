/*
 * Drives the shared photo helper through a scripted picker client. Each test asks for a photo,
 * answers as the user or the permission prompt would, pumps the main loop, and then checks what
 * was presented, which callbacks ran and which alerts showed. The fixture sets a newer system
 * version and a phone model, installs the scripted client, and tears down any picker or popover
 * the shared helper still holds, because that single instance outlives each test. Answers are
 * recorded in vectors, so the number of calls is checked as well as their contents.
 */
#include "ui/ICMediaPhotoHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/ImagePickerController.h"
#include "platform/device/ScriptedImagePickerClient.h"
#include "platform/image/Image.h"
#include "platform/ui/PopoverController.h"
#include "tests/ui/UiTest.h"

namespace shop {
namespace {

using Source = kit::ImagePickerClient::Source;
using Authorization = kit::ImagePickerClient::PhotoAuthorization;

class ICMediaPhotoHelperTest : public UiTest {
 protected:
  ICMediaPhotoHelperTest() {
    // The screen must be the window's root so it can present the picker.
    window->setRootViewController(screen);
    kit::ImagePickerClient::setCurrent(client);
    // These defaults take the newer-system permission path and a model the helper accepts; single
    // tests override them.
    application->setSystemVersion("8.1");
    application->setDeviceModel("iPhone7,2");
    application->setInterfaceIdiom(kit::Application::InterfaceIdiom::Phone);
  }
  ~ICMediaPhotoHelperTest() override {
    auto& helper = ICMediaPhotoHelper::shareInstance();
    // The helper is one shared instance, so a popover or picker left open here would carry into
    // the next test.
    if (helper.popoverVC()) helper.popoverVC()->dismissPopoverAnimated(false);
    helper.ICImagePicker()->dismissViewController(false);
    kit::ImagePickerClient::setCurrent(nullptr);
    kit::Application::setShared(nullptr);
  }

  // Asks for a photo; the answers are collected below.
  void request(int source) {
    ICMediaPhotoHelper::shareInstance().getPhotoByICLibry(
        screen, source,
        [this](std::shared_ptr<kit::Image> image, std::shared_ptr<kit::Image> original) {
          images.push_back(image);
          originals.push_back(original);
        },
        [this](const ICMediaPhotoHelper::Error& error) { errors.push_back(error); });
    // Runs queued work so presentation and any permission check have finished before the test
    // looks.
    loop->runUntilIdle();
  }
  std::shared_ptr<kit::ViewController> presented() const { return screen->presentedViewController(); }

  std::shared_ptr<kit::Application> application =
      kit::Application::create(std::make_shared<kit::ApplicationDelegate>());
  std::shared_ptr<kit::ScriptedImagePickerClient> client = std::make_shared<kit::ScriptedImagePickerClient>();
  std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
  std::vector<std::shared_ptr<kit::Image>> images;
  std::vector<std::shared_ptr<kit::Image>> originals;
  std::vector<ICMediaPhotoHelper::Error> errors;
};

TEST_F(ICMediaPhotoHelperTest, EachSourcePresentsThePickerWithTheCropStepAndAsksTheDevice) {
  request(ICMediaPhotoHelper::kSourceCamera);
  auto picker = ICMediaPhotoHelper::shareInstance().ICImagePicker();
  EXPECT_EQ(presented(), picker);
  EXPECT_EQ(picker->sourceType(), Source::Camera);
  EXPECT_TRUE(picker->allowsEditing());
  // The client's call log shows the picker was asked for the camera with editing turned on.
  EXPECT_EQ(client->calls(), std::vector<std::string>{"pick(camera, editing)"});
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  EXPECT_EQ(presented(), nullptr);

  request(ICMediaPhotoHelper::kSourceLibrary);
  EXPECT_EQ(picker->sourceType(), Source::PhotoLibrary);
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  // An unknown source number falls back to the photo library.
  request(7);
  EXPECT_EQ(picker->sourceType(), Source::PhotoLibrary);
  EXPECT_EQ(presented(), picker);
}

TEST_F(ICMediaPhotoHelperTest, ARequestWhileThePickerIsOpenTakesOverItsCallbacks) {
  request(ICMediaPhotoHelper::kSourceLibrary);
  std::vector<std::string> firstAnswers;
  ICMediaPhotoHelper::shareInstance().getPhotoByICLibry(
      screen, ICMediaPhotoHelper::kSourceLibrary, [&](auto, auto) { firstAnswers.push_back("success"); },
      [&](const auto&) { firstAnswers.push_back("failure"); });
  // This request comes after another one that was never pumped. The newest callbacks replace the
  // earlier ones, so the cancel below reaches only this set and firstAnswers stays empty.
  request(ICMediaPhotoHelper::kSourceLibrary);
  EXPECT_EQ(presented(), ICMediaPhotoHelper::shareInstance().ICImagePicker());
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  EXPECT_TRUE(firstAnswers.empty());
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ICMediaPhotoHelperTest, ACropOfAnyShapeComesBackAs320SquareWithTheWholePhoto) {
  // A square crop, a wide strip and no crop at all, each applied to a 640 by 480 photo at scale 2.
  const std::vector<std::optional<kit::Rect>> crops = {kit::Rect{100, 50, 400, 400}, kit::Rect{0, 0, 640, 200},
                                                       std::nullopt};
  for (const auto& crop : crops) {
    request(ICMediaPhotoHelper::kSourceLibrary);
    ASSERT_TRUE(client->choose(kit::Image::filled(640, 480, {200, 10, 10, 255}, 2.0), crop));
    loop->runUntilIdle();
  }
  ASSERT_EQ(images.size(), 3u);
  for (std::size_t i = 0; i < images.size(); ++i) {
    // Whatever the crop, the edited image is 320 by 320 at scale 1 and shows the photo's colour at
    // its centre. The original keeps its 640 width but is reported at scale 1.
    EXPECT_EQ(images[i]->width(), 320);
    EXPECT_EQ(images[i]->height(), 320);
    EXPECT_EQ(images[i]->scale(), 1.0);
    EXPECT_EQ(images[i]->pixel(160, 160), (kit::Rgba{200, 10, 10, 255}));
    EXPECT_EQ(originals[i]->width(), 640);
    EXPECT_EQ(originals[i]->scale(), 1.0);
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(presented(), nullptr);
}

TEST_F(ICMediaPhotoHelperTest, CancellingCallsTheFailureOnceWithTheCloseError) {
  request(ICMediaPhotoHelper::kSourceLibrary);
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  ASSERT_EQ(errors.size(), 1u);
  // A cancel reports one fixed string as both domain and message, with code 0.
  EXPECT_EQ(errors[0].domain, "关闭");
  EXPECT_EQ(errors[0].code, 0);
  EXPECT_EQ(errors[0].userInfo, (kit::Json{{"error_msg", "关闭"}}));
  EXPECT_TRUE(images.empty());
  EXPECT_EQ(presented(), nullptr);
}

TEST_F(ICMediaPhotoHelperTest, RefusedRequestsOpenNothingAndCallNothing) {
  // First the camera is unavailable, then the library is requested on the iPad1,1 model. Neither
  // request opens the picker, calls the client, or shows an alert.
  client->setSourceAvailable(Source::Camera, false);
  request(ICMediaPhotoHelper::kSourceCamera);
  application->setDeviceModel("iPad1,1");
  request(ICMediaPhotoHelper::kSourceLibrary);
  EXPECT_EQ(presented(), nullptr);
  EXPECT_TRUE(client->calls().empty());
  EXPECT_TRUE(kit::Alert::shown().empty());
}

TEST_F(ICMediaPhotoHelperTest, DeniedPhotosShowTheEnglishAlertForBothSources) {
  // Denied and restricted both count as refusals, and the alert is the same for camera and
  // library.
  for (const auto authorization : {Authorization::Denied, Authorization::Restricted}) {
    client->setPhotoAuthorization(authorization);
    for (int source : {ICMediaPhotoHelper::kSourceCamera, ICMediaPhotoHelper::kSourceLibrary}) {
      request(source);
      ASSERT_EQ(kit::Alert::shown().size(), 1u);
      const auto alert = kit::Alert::shown().front();
      EXPECT_EQ(alert->title(), "Grant photos permission");
      EXPECT_EQ(alert->message(), "Grant permission to your photos. Go to Settings App > Privacy > Photos.");
      EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"Confirm"});
      // Answering the alert's only button leaves nothing presented, and neither callback runs.
      alert->answer(0);
      EXPECT_EQ(presented(), nullptr);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ICMediaPhotoHelperTest, AnUndecidedPermissionIsAskedThenPresentsOrAlerts) {
  // With no decision yet, nothing is presented until the client answers the prompt. A refusal then
  // shows the alert, and a grant presents the picker.
  client->setPhotoAuthorization(Authorization::NotDetermined);
  request(ICMediaPhotoHelper::kSourceLibrary);
  EXPECT_EQ(presented(), nullptr);
  ASSERT_TRUE(client->answerPermission(false));
  loop->runUntilIdle();
  EXPECT_EQ(kit::Alert::shown().size(), 1u);
  // Clears the alert so the second round starts with none shown.
  kit::Alert::dismissAll();

  client->setPhotoAuthorization(Authorization::NotDetermined);
  request(ICMediaPhotoHelper::kSourceLibrary);
  ASSERT_TRUE(client->answerPermission(true));
  loop->runUntilIdle();
  EXPECT_EQ(presented(), ICMediaPhotoHelper::shareInstance().ICImagePicker());
}

TEST_F(ICMediaPhotoHelperTest, AnOldSystemPresentsWithoutConsultingThePermission) {
  // On system 6.0 the authorization is never read, so even a denial presents the picker without an
  // alert.
  application->setSystemVersion("6.0");
  client->setPhotoAuthorization(Authorization::Denied);
  request(ICMediaPhotoHelper::kSourceLibrary);
  EXPECT_EQ(presented(), ICMediaPhotoHelper::shareInstance().ICImagePicker());
  EXPECT_TRUE(kit::Alert::shown().empty());
}

TEST_F(ICMediaPhotoHelperTest, OnATabletASecondRequestReplacesTheOpenPopover) {
  application->setInterfaceIdiom(kit::Application::InterfaceIdiom::Pad);
  auto& helper = ICMediaPhotoHelper::shareInstance();
  request(ICMediaPhotoHelper::kSourceLibrary);
  auto first = helper.popoverVC();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPopoverVisible());
  // On a tablet the picker sits in a popover anchored to a rect 1024 wide and 50 tall at the top.
  EXPECT_EQ(first->presentedFromRect(), kit::Rect(0, 0, 1024, 50));

  request(ICMediaPhotoHelper::kSourceCamera);
  // The second request hides the first popover and opens a new one in its place.
  EXPECT_FALSE(first->isPopoverVisible());
  ASSERT_NE(helper.popoverVC(), first);
  EXPECT_TRUE(helper.popoverVC()->isPopoverVisible());
  ASSERT_TRUE(client->choose(kit::Image::filled(10, 10, {1, 2, 3, 255}), kit::Rect{0, 0, 10, 10}));
  loop->runUntilIdle();
  // Choosing a photo dismisses the popover, and the helper drops its reference to it.
  EXPECT_EQ(helper.popoverVC(), nullptr);
  EXPECT_EQ(presented(), nullptr);
  EXPECT_EQ(images.size(), 1u);
}

TEST_F(ICMediaPhotoHelperTest, TheDeviceModelIsTheMachineSetting) {
  EXPECT_EQ(ICMediaPhotoHelper::getSysInfoByName("hw.machine"), "iPhone7,2");
  // Only the machine name is answered; any other name gives an empty string.
  EXPECT_EQ(ICMediaPhotoHelper::getSysInfoByName("hw.other"), "");
}

}  // namespace
}  // namespace shop
