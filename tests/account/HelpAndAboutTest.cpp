/*
 * Tests the help and about screens of the personal tab: the help page loaded from the server under
 * an opaque bar, its loading HUD, its failure, and the about screen whose buttons open pages
 * outside the app. hudEvents makes dismissals comparable so loadsShown can give the expected
 * sequence for a number of loads.
 */
#include <gtest/gtest.h>

#include "account/AboutCHLCViewController.h"
#include "account/AboutDovrinViewController.h"
#include "account/AboutViewController.h"
#include "account/HelpAndFeedbackViewController.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/WebView.h"
#include "tests/account/PersonalTabFixture.h"

namespace shop::testing {
namespace {

using Hud = kit::ProgressHud;

// Serves a minimal HTML page whose only paragraph the web view exposes as pageText.
server::Reply page(const std::string& text) {
  return server::Reply::text("<html><body><p>" + text + "</p></body></html>", "text/html; charset=utf-8");
}

// Progress, then its dismissal, for each load.
std::vector<Hud::Event> loadsShown(int loads) {
  std::vector<Hud::Event> events;
  for (int i = 0; i < loads; ++i) {
    events.push_back({Hud::Kind::Progress, "正在加载", true});
    events.push_back({Hud::Kind::Dismissed, "", false});
  }
  return events;
}

class HelpAndAbout : public PersonalTabTest {
 protected:
  std::shared_ptr<HelpAndFeedbackViewController> openHelp() {
    // Opened through the personal tab's menu row, as the user would.
    auto help = openFromMenu<HelpAndFeedbackViewController>("帮助与反馈");
    return help;
  }
  template <class Page>
  std::shared_ptr<Page> pushPage() {
    openPersonalTab();
    forgetLaunch();
    auto screen = std::make_shared<Page>();
    personalStack()->pushViewController(screen, true);
    settle();
    return screen;
  }
  // Dismissal events are reduced to kind alone, so comparisons ignore what text or blocking flag a
  // dismissal carried.
  std::vector<Hud::Event> hudEvents() const {
    auto events = Hud::shared().history();
    for (auto& event : events) {
      if (event.kind == Hud::Kind::Dismissed) event = {Hud::Kind::Dismissed, "", false};
    }
    return events;
  }
};

TEST_F(HelpAndAbout, HelpLoadsTheHelpSiteBelowAnOpaqueBarWithTheLoadingHud) {
  server.on("GET", "/help").reply(page("常见问题"));
  openPersonalTab();
  forgetLaunch();
  ASSERT_TRUE(tapText("帮助与反馈"));
  auto help = topScreen<HelpAndFeedbackViewController>();
  ASSERT_NE(help, nullptr);

  EXPECT_EQ(help->title(), "帮助与反馈");
  EXPECT_EQ(help->webView()->url(), server.url("/help"));
  EXPECT_EQ(help->webView()->pageText(), "常见问题");
  EXPECT_EQ(help->webView()->frame(), kit::Rect(0, 0, 320, 504));
  EXPECT_EQ(hudEvents(), loadsShown(1));
  EXPECT_FALSE(personalStack()->navigationBar().isTranslucent());
  EXPECT_TRUE(tabs()->isHide());
}

TEST_F(HelpAndAbout, AHelpSiteThatDoesNotAnswerShowsLoadFailed) {
  // A dropped connection shows a blocking "加载失败" error as the last HUD event.
  server.on("GET", "/help").drop();
  auto help = openHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(Hud::shared().history().back(), (Hud::Event{Hud::Kind::Error, "加载失败", true}));
  EXPECT_TRUE(driver().hud().isBlocking());
}

TEST_F(HelpAndAbout, EachLoadShowsTheHudOnceAndBackLeavesWhateverThePageHistory) {
  server.on("GET", "/help").reply(page("帮助"));
  server.on("GET", "/help/buying").reply(page("如何购买"));
  auto help = openHelp();
  // History cleared so only the in-page load below is counted.
  Hud::shared().reset();

  help->webView()->loadUrl(server.url("/help/buying"));
  settle();
  EXPECT_EQ(help->webView()->pageText(), "如何购买");
  EXPECT_EQ(hudEvents(), loadsShown(1));

  // Back pops the screen itself even after the page moved on, rather than going back in the web
  // view.
  help->setNavLeftAction();
  settle();
  EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabFourViewController"}));
}

TEST_F(HelpAndAbout, HelpLoadsAgainOnEveryVisit) {
  server.on("GET", "/help").reply(page("帮助"));
  auto help = openHelp();
  help->setNavLeftAction();
  settle();
  ASSERT_TRUE(tapText("帮助与反馈"));
  // The page is not kept between visits: each opening requests it again.
  EXPECT_EQ(server.requestsTo("/help").size(), 2u);
}

TEST_F(HelpAndAbout, AboutFramesItsUpdateButtonAndOpensTheTwoPagesOutside) {
  openPersonalTab();
  forgetLaunch();
  ASSERT_TRUE(tapText("关于柘禾游戏"));
  auto about = topScreen<AboutViewController>();
  ASSERT_NE(about, nullptr);

  EXPECT_EQ(about->title(), "关于柘禾游戏");
  ASSERT_NE(about->buttonUpdate(), nullptr);
  EXPECT_EQ(about->buttonUpdate()->layer().borderWidth, 1);
  EXPECT_EQ(about->buttonUpdate()->layer().borderColor, kit::Color::rgb(79, 188, 157));
  EXPECT_TRUE(tabs()->isHide());

  ASSERT_TRUE(driver().tap("buttonDovrin"));
  ASSERT_TRUE(driver().tap("buttonCHLC"));
  // Both buttons hand URLs to the application to open outside, in tap order, without the app
  // fetching them itself.
  EXPECT_EQ(kit::Application::shared()->openedUrls(),
            (std::vector<std::string>{server.url("/about"), server.url("/maker")}));
  EXPECT_TRUE(server.requests().empty());

  about->setNavLeftAction();
  settle();
  EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabFourViewController"}));
}

TEST_F(HelpAndAbout, ThePlaceholderAboutPagesSayTheyAreNotWrittenYet) {
  auto dovrin = pushPage<AboutDovrinViewController>();
  EXPECT_EQ(dovrin->title(), "关于柘禾游戏");
  // The placeholder pages load no URL yet still show one load's HUD, and unlike help they leave
  // the tab bar shown.
  EXPECT_EQ(dovrin->webView()->pageText(), WebPageViewController::kUnwrittenPage);
  EXPECT_EQ(dovrin->webView()->url(), "");
  EXPECT_EQ(hudEvents(), loadsShown(1));
  EXPECT_FALSE(tabs()->isHide()) << "they leave the tab bar alone";

  auto chlc = std::make_shared<AboutCHLCViewController>();
  personalStack()->pushViewController(chlc, true);
  settle();
  EXPECT_EQ(chlc->title(), "关于澄泓联创");
  EXPECT_EQ(chlc->webView()->pageText(), WebPageViewController::kUnwrittenPage);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace shop::testing
