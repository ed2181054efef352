/*
 * Tests the screens the app can start on instead of its tab bar: the user guide, a plain sign-in
 * navigation stack, the sliding panel, and a screen pushed onto whatever stack is current. Each
 * test starts from a freshly launched app. Each test asks ViewController to go forward to one
 * screen, settles the run loop, and then checks the window's root controller, the driver's
 * navigation stack or what is visible on screen. The guide's once-only rule is read from defaults,
 * under a key made of "FirstJoin" and the bundle's short version.
 */
#include <gtest/gtest.h>

#include "account/NavRootViewController.h"
#include "app/MainViewController.h"
#include "app/UnopenedScreens.h"
#include "app/UserGuideViewController.h"
#include "app/ViewController.h"
#include "frame/AppDelegate.h"
#include "platform/testing/ScreenDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SlidingPanelController.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

using kit::testing::ScreenDump;

// Every test starts after a full launch, so a screen opened here replaces or covers the app's
// normal start.
class UnopenedFrameScreens : public AppTest {
 protected:
  // The base SetUp has to run before launch, because launch uses the state it prepares.
  void SetUp() override {
    AppTest::SetUp();
    launch();
  }

  // The window's root controller, read fresh each time, because going forward to the nav root or
  // the sliding panel replaces it.
  std::shared_ptr<kit::ViewController> root() const { return appDelegate().window()->rootViewController(); }
  // Returns nullptr when the guide did not open, because topScreen yields null when the top screen
  // is not a UserGuideViewController; the once-per-version test relies on this.
  std::shared_ptr<UserGuideViewController> openGuide() {
    ViewController::goForwardToUserGuide();
    settle();
    return topScreen<UserGuideViewController>();
  }
};

// The mark is "YES" while the guide is still showing, so it is written when the guide opens, not
// when it closes. A second open under 1.0 gives null, and moving to 1.1 opens it again under the
// new key FirstJoin1.1.
TEST_F(UnopenedFrameScreens, TheGuideShowsOncePerShortVersionWithTheMarkWrittenFirst) {
  auto guide = openGuide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(root()->presentedViewController(), guide);
  EXPECT_EQ(defaults().string("FirstJoin1.0"), "YES");
  guide->actionMoveOut();
  // One second on the test clock lets the dismissal finish before the presented controller is
  // checked.
  advance(1);
  EXPECT_EQ(root()->presentedViewController(), nullptr);

  EXPECT_EQ(openGuide(), nullptr);

  kit::Application::shared()->setBundleShortVersion("1.1");
  EXPECT_NE(openGuide(), nullptr);
  EXPECT_EQ(defaults().string("FirstJoin1.1"), "YES");
}

// The content is 960 by 568, which is three pages of 320 side by side. Page i starts at x = 320·i,
// so page index 2 starts at 640.
TEST_F(UnopenedFrameScreens, TheGuidePagesSideBySideAndClosesOnlyFromTheLowerLeftOfItsLastPage) {
  auto guide = openGuide();
  ASSERT_NE(guide, nullptr);
  const auto& scroll = guide->scrollGuideContent();
  EXPECT_TRUE(scroll->isPagingEnabled());
  EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
  EXPECT_EQ(scroll->contentSize(), (kit::Size{960, 568}));
  // Keeps only the image views, so that other subviews of the scroll view, such as the move-out
  // button, do not change the count of three.
  std::vector<std::shared_ptr<kit::ImageView>> pages;
  for (const auto& view : scroll->subviews()) {
    if (auto page = std::dynamic_pointer_cast<kit::ImageView>(view)) pages.push_back(page);
  }
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i]->frame(), (kit::Rect{320.0 * static_cast<double>(i), 0, 320, 568}));
    // Image names count from 1, so index 0 shows dguide_learn1 and index 2 shows dguide_learn3.
    EXPECT_EQ(ScreenDump::imageName(*pages[i]), "dguide_learn" + std::to_string(i + 1));
  }
  const auto moveOut = driver().find<kit::Button>("actionMoveOut");
  EXPECT_EQ(moveOut, nullptr) << "out of sight on the first page";

  // A scroll of 640 brings the third page into view, and only then can the driver find the button.
  ASSERT_TRUE(driver().scroll(scroll, 640, 0));
  const auto button = driver().find<kit::Button>("actionMoveOut");
  ASSERT_NE(button, nullptr);
  // The x of 640 is the left edge of the last page, and the y of 284 is half of 568.
  EXPECT_EQ(button->frame(), (kit::Rect{640, 284, 160, 568}));
  ASSERT_TRUE(driver().tap(button));
  advance(1);
  EXPECT_EQ(root()->presentedViewController(), nullptr);
}

// The root becomes a navigation stack holding exactly one controller, the NavRootViewController,
// with no tab bar around it.
TEST_F(UnopenedFrameScreens, TheNavRootStartPutsAPlainSignInScreenInPlaceOfTheTabs) {
  ViewController::goForwardToNavRoot();
  settle();
  auto stack = std::dynamic_pointer_cast<kit::NavigationController>(root());
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<NavRootViewController>(stack->topViewController()), nullptr);
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
}

// Every panel's layer has a zero border width, yet its border colour is still white at half alpha.
// A pan of +200 slides the top view right: 250 of it stays visible and the left panel shows its
// first 70, since 320 − 250 = 70. A pan of −200 slides it left and shows the right panel from x
// 220, 100 wide.
TEST_F(UnopenedFrameScreens, TheSliderPanelStartSlidesItsTitledTopStackOverTheTwoPanels) {
  ViewController::goForwardToSliderPanel();
  settle();
  auto panel = std::dynamic_pointer_cast<kit::SlidingPanelController>(root());
  ASSERT_NE(panel, nullptr);
  auto main = topScreen<MainViewController>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->navigationItem().title(), "标题");
  EXPECT_EQ(driver().find("navLeftButton") != nullptr, true);
  EXPECT_EQ(driver().find("common_back") != nullptr, true);
  EXPECT_EQ(main->navigationItem().rightItems().empty(), true);
  for (const auto& screen : {panel->topViewController(), panel->leftViewController(), panel->rightViewController()}) {
    EXPECT_EQ(screen->view()->layer().borderWidth, 0);
    EXPECT_EQ(screen->view()->layer().borderColor, kit::Color::white().withAlpha(0.5));
  }

  ASSERT_TRUE(driver().pan(driver().find("标题"), 200, 0));
  advance(1);
  EXPECT_EQ(panel->position(), kit::SlidingPanelController::Position::SlidRight);
  EXPECT_EQ(ScreenDump::visibleRect(*panel->topViewController()->view()).width(), 250);
  EXPECT_EQ(ScreenDump::visibleRect(*panel->leftViewController()->view()), (kit::Rect{0, 0, 70, 568}));

  ASSERT_TRUE(driver().pan(driver().find("标题"), -200, 0));
  advance(1);
  EXPECT_EQ(panel->position(), kit::SlidingPanelController::Position::SlidLeft);
  EXPECT_FALSE(ScreenDump::isVisible(*panel->leftViewController()->view()));
  EXPECT_EQ(ScreenDump::visibleRect(*panel->rightViewController()->view()), (kit::Rect{220, 0, 100, 568}));
}

// With a tab stack in front, the screen is pushed on top of that tab's root, giving a stack of 2.
TEST_F(UnopenedFrameScreens, AnOpenedScreenIsPushedOnTheCurrentTabsStack) {
  auto screen = std::make_shared<X6FatherViewController>();
  pushOnCurrentStack(screen);
  settle();
  EXPECT_EQ(driver().topViewController(), screen);
  EXPECT_EQ(driver().navigationStack().size(), 2u);
}

// Once the guide is presented there is no stack in front. The screen then shows inside a stack of
// its own, which holds just that one controller.
TEST_F(UnopenedFrameScreens, WithoutAStackOnShowAnOpenedScreenIsPresentedInOneOfItsOwn) {
  ViewController::goForwardToUserGuide();
  settle();
  auto screen = std::make_shared<X6FatherViewController>();
  pushOnCurrentStack(screen);
  settle();
  EXPECT_EQ(driver().topViewController(), screen);
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"X6FatherViewController"});
}

}  // namespace
}  // namespace shop::testing
