/*
 * Tests the share sheet with a scripted share client registered as current and a delegate that
 * hands URLs back to it. They cover the layout of the three targets and the cancel button, and the
 * content each target passes to the client. They also cover the HUD shown for each kind of answer,
 * how text and image addresses are escaped, dimming and dismissal timing, and that the sheet is
 * released while a share is still waiting for its answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/ScriptedShareClient.h"
#include "platform/ui/Label.h"
#include "tests/ui/UiTest.h"
#include "ui/ICShareView.h"

namespace shop {
namespace {

using State = kit::ShareAnswer::State;
using Hud = kit::ProgressHud;

// Hands the WeChat client's URLs to the sharing client, as the app delegate does.
class HandBackDelegate : public kit::ApplicationDelegate, public kit::WeChatListener {
 public:
  bool openUrl(const std::string& url, const std::string& source, const kit::Json& annotation) override {
    // Passes the listener along with the URL so the client's WeChat answers reach this object,
    // which ignores them.
    return kit::ShareClient::current()->handleOpenUrl(url, source, annotation, *this);
  }
  void weChatAnswered(const kit::WeChatAnswer&) override {}
};

// The constructor makes the scripted client current. The destructor clears it and the shared
// application, so no later test sees this test's client or delegate.
class ICShareViewTest : public UiTest {
 protected:
  ICShareViewTest() { kit::ShareClient::setCurrent(share); }
  ~ICShareViewTest() override {
    kit::ShareClient::setCurrent(nullptr);
    kit::Application::setShared(nullptr);
  }

  // Advancing the clock by the slide duration finishes the slide-in, so taps land on the sheet in
  // its final place.
  std::shared_ptr<ICShareView> shownSheet() {
    auto sheet = std::make_shared<ICShareView>();
    sheet->setShareTitle("Game", "好游戏", "http://img.test/a b.png", "http://shop.test/games/7");
    sheet->showView();
    driver.advance(ICShareView::kSlideDuration);
    return sheet;
  }
  bool inWindow(const std::shared_ptr<kit::View>& view) const { return view->superview() == window; }

  std::shared_ptr<kit::ScriptedShareClient> share = std::make_shared<kit::ScriptedShareClient>();
  std::shared_ptr<HandBackDelegate> delegate = std::make_shared<HandBackDelegate>();
  std::shared_ptr<kit::Application> application = kit::Application::create(delegate);
};

TEST_F(ICShareViewTest, LaysOutThreeTargetsAboveTheCancelButton) {
  ICShareView sheet;
  // 568 − 240 = 328 puts the sheet at the bottom of the 568-high screen. Its alpha stays 0 until
  // it is shown.
  EXPECT_EQ(sheet.frame(), (kit::Rect{0, 328, 320, 240}));
  EXPECT_EQ(sheet.alpha(), 0);
  EXPECT_EQ(sheet.scrollShare()->frame(), (kit::Rect{0, 0, 320, 209}));
  const std::vector<std::string> names = {"微信好友", "微信朋友圈", "新浪微博"};
  const double xs[] = {24, 98, 172};
  ASSERT_EQ(sheet.arrayButtonShare().size(), 3u);
  auto labels = sheet.scrollShare()->allOfType<kit::Label>();
  // Drops the title labels inside buttons, leaving only the three captions.
  std::erase_if(labels, [](const auto& label) { return label->superview()->kind() == "Button"; });
  ASSERT_EQ(labels.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& button = sheet.arrayButtonShare()[i];
    EXPECT_EQ(button->frame(), (kit::Rect{xs[i], 31, 50, 50})) << i;
    EXPECT_EQ(button->tag(), 5000 + static_cast<int>(i));
    EXPECT_EQ(button->currentImage()->name(), "common_share_button" + std::to_string(i + 1));
    // Each caption is 20 points wider than its button and starts 10 points to the left, so it is
    // centred. For the first: 24 − 10 = 14, and 14 + 70 = 84 = 24 + 50 + 10.
    EXPECT_EQ(labels[i]->frame(), (kit::Rect{xs[i] - 10, 85, 70, 19})) << i;
    EXPECT_EQ(labels[i]->text(), names[i]);
  }
  // 240 − 44 = 196 puts the cancel button at the bottom edge of the sheet.
  EXPECT_EQ(sheet.buttonClose()->frame(), (kit::Rect{0, 196, 320, 44}));
  EXPECT_EQ(sheet.buttonClose()->currentTitle(), "取消");
}

// Each case taps one target, checks the platform recorded for that tap, then answers the share. A
// success or failure leaves exactly one error or success HUD event. A cancel leaves none.
TEST_F(ICShareViewTest, EachTargetSharesTheContentAndShowsTheAnswer) {
  struct Case {
    std::string button;
    kit::SharePlatform platform;
    kit::ShareAnswer answer;
    std::optional<Hud::Event> hud;
  };
  const std::vector<Case> cases = {
      {"common_share_button1",
       kit::SharePlatform::WeChatSession,
       {State::Success},
       Hud::Event{Hud::Kind::Success, "分享成功", true}},
      {"common_share_button2",
       kit::SharePlatform::WeChatTimeline,
       {State::Failure, -1, "no network"},
       Hud::Event{Hud::Kind::Error, "分享失败", true}},
      {"common_share_button3",
       kit::SharePlatform::SinaWeibo,
       {State::Success},
       Hud::Event{Hud::Kind::Success, "分享成功", true}},
      {"common_share_button3",
       kit::SharePlatform::SinaWeibo,
       {State::Failure, 20012, "too long"},
       Hud::Event{Hud::Kind::Error, "分享失败", true}},
      {"common_share_button1", kit::SharePlatform::WeChatSession, {State::Cancel}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Clearing the HUD history makes each case see only its own events.
    Hud::shared().reset();
    auto sheet = shownSheet();
    ASSERT_TRUE(driver.tap(c.button)) << c.button;
    ASSERT_FALSE(share->shares().empty());
    EXPECT_EQ(share->shares().back().platform, c.platform) << c.button;
    // The answer goes to the share made by the tap just above.
    ASSERT_TRUE(share->answerShare(c.answer));
    driver.runUntilIdle();
    if (c.hud) {
      EXPECT_EQ(Hud::shared().history(), std::vector<Hud::Event>{*c.hud}) << c.button;
    } else {
      EXPECT_TRUE(Hud::shared().history().empty()) << c.button;
    }
  }
}

TEST_F(ICShareViewTest, SharesTitleTextEscapedImageAndLinkToEveryVariant) {
  auto sheet = shownSheet();
  driver.tap("common_share_button2");
  ASSERT_EQ(share->shares().size(), 1u);
  // The space in the image address reaches the client as %20.
  const std::string image = "http://img.test/a%20b.png";
  // All variants are built from the same four values. Text, default text and description all
  // repeat the content text, and the timeline and Weibo parts carry the escaped image.
  const kit::ShareContent expected{
      .text = "好游戏",
      .defaultText = "好游戏",
      .imageUrl = image,
      .title = "Game",
      .url = "http://shop.test/games/7",
      .description = "好游戏",
      .kind = kit::ShareMediaKind::News,
      .weChatTimeline = kit::ShareContent::WeChatTimeline{kit::ShareMediaKind::News, "好游戏", "Game",
                                                          "http://shop.test/games/7", image},
      .sinaWeibo = kit::ShareContent::SinaWeibo{"好游戏", image}};
  EXPECT_EQ(share->shares()[0].content, expected);
}

TEST_F(ICShareViewTest, AbsentContentIsEmptyAndImageAddressesAreEscaped) {
  ICShareView sheet;
  sheet.setShareTitle(std::nullopt, "", std::nullopt, std::nullopt);
  // Absent values and an empty content both read back as empty strings.
  EXPECT_EQ(sheet.StrTitle(), "");
  EXPECT_EQ(sheet.StrContent(), "");
  EXPECT_EQ(sheet.StrImageUrl(), "");
  EXPECT_EQ(sheet.StrUrl(), "");
  sheet.setShareTitle("t", "c", "http://img.test/游戏.png?w=1", "u");
  // The non-ASCII name is escaped byte by byte, while "?", "=" and the rest of the address are
  // kept.
  EXPECT_EQ(sheet.StrImageUrl(), "http://img.test/%E6%B8%B8%E6%88%8F.png?w=1");
}

TEST_F(ICShareViewTest, ShowingTwiceDimsOnceAndTheDimmingTakesNoTap) {
  auto sheet = shownSheet();
  sheet->showView();
  // After a second show the window still holds one dimming view and the sheet, in that order.
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<kit::View>>{sheet->viewBG(), sheet}));
  EXPECT_EQ(sheet->frame(), (kit::Rect{0, 328, 320, 240}));
  // Tapping the dimming view and waiting a second leaves both views on screen.
  driver.tap(sheet->viewBG());
  driver.advance(1);
  EXPECT_TRUE(inWindow(sheet));
  EXPECT_TRUE(inWindow(sheet->viewBG()));
}

TEST_F(ICShareViewTest, CancelUndimsAtOnceAndRemovesTheSheetAfterItsSlide) {
  auto sheet = shownSheet();
  ASSERT_TRUE(driver.tap(sheet->buttonClose()));
  // Cancel removes the dimming view at once. The sheet moves to y 568, just below the screen, and
  // stays in the window until its slide ends.
  EXPECT_FALSE(sheet->viewBG()->superview());
  EXPECT_TRUE(inWindow(sheet));
  EXPECT_EQ(sheet->frame(), (kit::Rect{0, 568, 320, 240}));
  driver.advance(0.2);
  EXPECT_TRUE(inWindow(sheet));
  // The sheet is still present 0.2 s in and gone 0.3 s in.
  driver.advance(0.1);
  EXPECT_FALSE(sheet->superview());
  EXPECT_TRUE(share->shares().empty());

  // Once it is out of the window, the test's pointer is the last owner, so resetting it frees the
  // sheet.
  std::weak_ptr<ICShareView> gone = sheet;
  sheet.reset();
  EXPECT_TRUE(gone.expired());
}

// After a target is tapped, the sheet slides away and is freed before the share is answered. The
// later answer still shows its HUD, so that step does not depend on the sheet.
TEST_F(ICShareViewTest, SheetIsReleasedWhileTheShareStillAwaitsItsAnswer) {
  std::weak_ptr<ICShareView> gone = shownSheet();
  ASSERT_TRUE(driver.tap("common_share_button3"));
  driver.advance(ICShareView::kSlideDuration);
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(window->subviews().empty());

  share->answerShare({State::Success});
  driver.runUntilIdle();
  EXPECT_EQ(Hud::shared().text(), "分享成功");
}

}  // namespace
}  // namespace shop
