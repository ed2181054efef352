/*
 * Tests ICBarCodeHelper: a shared scanning screen shown by a presenter over a camera preview that
 * reports the first recognised code, and its QR drawing. The fixture makes a plain screen the
 * window's root and installs a scripted scanner. scan() starts a scan and runs the loop until
 * idle, so presentation and callbacks are done before any check. The helper is one shared
 * instance, so after each test the fixture stops its session, dismisses it and clears the scanner
 * client, and the next test starts idle.
 */
#include "ui/ICBarCodeHelper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/CapturePreviewView.h"
#include "platform/device/DesktopScannerClient.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/device/ScriptedScannerClient.h"
#include "platform/image/Image.h"
#include "platform/ui/View.h"
#include "tests/ui/UiTest.h"

namespace shop {
namespace {

class ICBarCodeHelperTest : public UiTest {
 protected:
  ICBarCodeHelperTest() {
    window->setRootViewController(screen);
    kit::ScannerClient::setCurrent(client);
  }
  ~ICBarCodeHelperTest() override {
    auto helper = ICBarCodeHelper::shareInstance();
    if (helper->session()) helper->session()->stopRunning();
    helper->dismissViewController(false);
    loop->runUntilIdle();
    kit::ScannerClient::setCurrent(nullptr);
  }

  // Codes and failures are appended to the vectors below in the order they arrive.
  void scan(const std::shared_ptr<kit::ViewController>& presenter, const kit::Rect& frame = {40, 100, 240, 240}) {
    ICBarCodeHelper::shareInstance()->scanningWith(
        presenter, frame, [this](const std::string& code) { codes.push_back(code); },
        [this](int code, const std::string& message) { failures.emplace_back(code, message); });
    loop->runUntilIdle();
  }

  std::shared_ptr<kit::ScriptedScannerClient> client = std::make_shared<kit::ScriptedScannerClient>();
  std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
  std::vector<std::string> codes;
  std::vector<std::pair<int, std::string>> failures;
};

TEST_F(ICBarCodeHelperTest, WithoutCameraTheFailureHearsItAndNothingIsShown) {
  client->setHasCamera(false);
  scan(screen);
  // Failure code 0 and no scanner calls show that the camera check comes before any session is set
  // up.
  EXPECT_EQ(failures, (std::vector<std::pair<int, std::string>>{{0, "无法获取设备"}}));
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_TRUE(client->calls().empty());
}

TEST_F(ICBarCodeHelperTest, AScanShowsTheCameraAndTheFirstCodeEndsIt) {
  scan(screen);
  auto helper = ICBarCodeHelper::shareInstance();
  ASSERT_EQ(screen->presentedViewController(), helper);
  EXPECT_EQ(helper->delegate(), screen);
  EXPECT_EQ(helper->session()->sessionPreset(), "high");
  // The preview is the first subview and fills the view. The frame drawn around the region of
  // interest is the last.
  EXPECT_EQ(helper->view()->subviews().front(), helper->preview());
  EXPECT_EQ(helper->preview()->frame(), helper->view()->bounds());
  EXPECT_EQ(helper->preview()->contentMode(), kit::ContentMode::AspectFill);
  auto frame = helper->view()->subviews().back();
  EXPECT_EQ(frame->frame(), kit::Rect(40, 100, 240, 240));
  EXPECT_EQ(frame->layer().borderWidth, 1);
  ASSERT_TRUE(client->isRunning());

  // Two codes arrive together, but only the first is delivered. The session is then stopped and
  // the screen dismissed.
  client->recognise({"first", "second"});
  loop->runUntilIdle();
  EXPECT_EQ(codes, std::vector<std::string>{"first"});
  EXPECT_FALSE(client->isRunning());
  EXPECT_EQ(client->calls().back(), "stop");
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ICBarCodeHelperTest, TheRectOfInterestSwapsTheFramesAxes) {
  // The frame is measured against swapped axes: x = 100 / 480 ≈ 0.208333, y = 40 / 320 = 0.125,
  // width = 240 / 480 = 0.5, height = 240 / 320 = 0.75.
  const auto rect = ICBarCodeHelper::rectOfInterest({40, 100, 240, 240}, {320, 480});
  EXPECT_NEAR(rect.x(), 0.208333, 1e-6);
  EXPECT_DOUBLE_EQ(rect.y(), 0.125);
  EXPECT_DOUBLE_EQ(rect.width(), 0.5);
  EXPECT_DOUBLE_EQ(rect.height(), 0.75);
}

TEST_F(ICBarCodeHelperTest, AnAbsentCallbackKeepsTheOneHeldAndAPresenterThatIsNoScreenShowsNothing) {
  scan(screen);
  ICBarCodeHelper::shareInstance()->dismissViewController(false);
  loop->runUntilIdle();
  // A null presenter presents nothing. Null callbacks leave the earlier ones in place, so the code
  // still reaches codes.
  ICBarCodeHelper::shareInstance()->scanningWith(nullptr, {0, 0, 100, 100}, nullptr, nullptr);
  loop->runUntilIdle();
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  client->recognise({"kept"});
  loop->runUntilIdle();
  EXPECT_EQ(codes, std::vector<std::string>{"kept"});
}

TEST_F(ICBarCodeHelperTest, AQrImageIsEmptyOrMissingForTextsAndSizesItCannotDraw) {
  const std::string huge(8000, 'x');
  // Empty text and text too long for any QR symbol give no image. So do sizes below one pixel,
  // negative, not finite or too large.
  const std::vector<std::pair<std::string, float>> cases{{"", 270},
                                                         {huge, 270},
                                                         {"hello", 0},
                                                         {"hello", 0.5f},
                                                         {"hello", -270},
                                                         {"hello", std::numeric_limits<float>::quiet_NaN()},
                                                         {"hello", std::numeric_limits<float>::infinity()},
                                                         {"hello", 1e9f}};
  for (const auto& [text, size] : cases) {
    SCOPED_TRACE(std::to_string(text.size()) + " bytes at " + std::to_string(size));
    EXPECT_EQ(ICBarCodeHelper::getQrImageWithString(text, size), nullptr);
  }
  // Half a pixel above the limit still draws an image, exactly kMaxImageSide wide.
  auto largest = ICBarCodeHelper::getQrImageWithString("hello", ICBarCodeHelper::kMaxImageSide + 0.5f);
  ASSERT_NE(largest, nullptr);
  EXPECT_EQ(largest->width(), ICBarCodeHelper::kMaxImageSide);
}

TEST_F(ICBarCodeHelperTest, ASmallestSymbolAt270HasTenPixelModulesInside30PixelsOfQuietZone) {
  // "hello" fits the smallest symbol, 21 modules. At 270 pixels with 30 of margin on each side,
  // 210 / 21 = 10 pixels a module, so modules span 30 to 239.
  auto image = ICBarCodeHelper::getQrImageWithString("hello", 270, kit::Color::rgb(0, 0, 255));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 270);
  EXPECT_EQ(image->height(), 270);
  const kit::Rgba blue{0, 0, 255, 255};
  const kit::Rgba clear{};
  // The finder pattern's dark corner modules, top left, top right and bottom left; the quiet zone around.
  EXPECT_EQ(image->pixel(30, 30), blue);
  EXPECT_EQ(image->pixel(29, 30), clear);
  EXPECT_EQ(image->pixel(30, 29), clear);
  EXPECT_EQ(image->pixel(239, 30), blue);
  EXPECT_EQ(image->pixel(240, 30), clear);
  EXPECT_EQ(image->pixel(30, 239), blue);
  EXPECT_EQ(image->pixel(30, 240), clear);
  // The finder's light ring, one module in.
  EXPECT_EQ(image->pixel(45, 45), clear);
  EXPECT_EQ(image->pixel(55, 55), blue);
}

TEST_F(ICBarCodeHelperTest, ADrawnCodeIsRecognisedBackToItsText) {
  // Covers a URL, mixed non-ASCII and Latin text, and a run of 300 digits; each must be read back
  // exactly once.
  for (const auto& text :
       std::vector<std::string>{"https://shop.example.com/game/42", "二维码 QR", std::string(300, '7')}) {
    SCOPED_TRACE(text);
    auto image = ICBarCodeHelper::getQrImageWithString(text, 300);
    ASSERT_NE(image, nullptr);
    // DesktopScannerClient::recognise decodes a still image directly, with no session.
    EXPECT_EQ(kit::DesktopScannerClient::recognise(*image), std::vector<std::string>{text});
  }
}

TEST_F(ICBarCodeHelperTest, TheDesktopCameraReadsTheTextOfAPictureOfACode) {
  auto prompter = std::make_shared<kit::QueuedPrompter>();
  // This client asks the prompter for a picture's path instead of using a camera. It replaces the
  // scripted client the fixture installed.
  kit::ScannerClient::setCurrent(std::make_shared<kit::DesktopScannerClient>(prompter));
  // The process id keeps this folder apart from other test processes sharing the temporary
  // directory.
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("qr-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto png = ICBarCodeHelper::getQrImageWithString("优惠码 DEMO10", 200)->encodePng();
  std::ofstream(folder / "code.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());

  scan(screen);
  ASSERT_EQ(prompter->pending().size(), 1u);
  // Answering under the client's topic with the PNG's path makes it read the code from that file.
  EXPECT_TRUE(prompter->answer(kit::DesktopScannerClient::kTopic, (folder / "code.png").string()));
  loop->runUntilIdle();
  // The folder is removed before the checks, which no longer need the file.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(codes, std::vector<std::string>{"优惠码 DEMO10"});
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_TRUE(prompter->pending().empty());
}

}  // namespace
}  // namespace shop
