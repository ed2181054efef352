/*
 * Tests ICTabBarController, the app's four-tab frame, whose own bar of buttons is drawn over the
 * hidden system bar. Launches run with and without a stored user to show that sign-in is restored
 * without a request. Tabs 1 and 2 are gated: tapping them while signed out presents sign-in and
 * leaves the selection on tab 0, while tab 3 opens freely. marks reads the selected state of each
 * tab button in order, so a test can check that the mark follows the selected index.
 */
#include "frame/ICTabBarController.h"

#include <gtest/gtest.h>

#include "account/MyMessageViewController.h"
#include "account/NavRootViewController.h"
#include "frame/AppComposition.h"
#include "frame/AppDelegate.h"
#include "platform/store/AppContainer.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AnimationLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "services/ICSessionHelper.h"
#include "store/TabOneViewController.h"
#include "store/TabThreeViewController.h"
#include "tests/support/AppTest.h"
#include "tests/support/UnreadableFile.h"

namespace shop::testing {
namespace {

using TabFrame = AppTest;

// The selected flag of each button, in the bar's order.
std::vector<bool> marks(ICTabBarController& tabs) {
  std::vector<bool> marked;
  for (const auto& button : tabs.arrayButton()) marked.push_back(button->isSelected());
  return marked;
}

// The sample user with only phone_number changed, for the push-tag cases.
kit::Json userWithPhone(const std::string& phone) {
  auto user = sampleUser();
  user["phone_number"] = phone;
  return user;
}

TEST_F(TabFrame, LaunchWithoutStoredUserShowsHomeTabMarkedUnderTheOwnBar) {
  launch();

  auto frame = tabs();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->selectedIndex(), 0u);
  EXPECT_EQ(marks(*frame), (std::vector<bool>{true, false, false, false}));
  EXPECT_NE(topScreen<TabOneViewController>(), nullptr);
  // The custom bar sits at the bottom: 568 minus 49 gives y 519. Four 80-point buttons split the
  // 320-point width, so button 3 starts at x 240.
  EXPECT_EQ(frame->tabBarView()->frame(), kit::Rect(0, 519, 320, 49));
  EXPECT_FALSE(frame->tabBarView()->isHidden());
  EXPECT_TRUE(frame->tabBar().isHidden());
  EXPECT_FALSE(frame->isHide());
  EXPECT_EQ(tabButton(1)->currentImage()->name(), "tabThree_Default");
  EXPECT_EQ(tabButton(0)->currentImage()->name(), "tabOne_select");
  EXPECT_EQ(tabButton(3)->frame(), kit::Rect(240, 0, 80, 49));
  EXPECT_EQ(tabButton(3)->imageView()->frame(), kit::Rect(0, 0, 80, 49));
  EXPECT_EQ(tabButton(3)->imageView()->contentMode(), kit::ContentMode::AspectFit);
  EXPECT_EQ(tabButton(3)->titleLabel()->frame(), kit::Rect(0, 32, 80, 10));
  EXPECT_FALSE(appDelegate().userLogin());
  EXPECT_TRUE(cookies().allCookies().empty());
  EXPECT_TRUE(push().tags().empty());
}

TEST_F(TabFrame, LaunchWithStoredUserSignsInAgainFromAFreshFrameWithoutARequest) {
  signInStoredUser();
  launch();

  ASSERT_TRUE(appDelegate().userLogin());
  EXPECT_EQ(appDelegate().userLogin()->account_id, "42");
  EXPECT_EQ(cookies().allCookies(), std::vector{sessionCookie()});
  EXPECT_EQ(push().tags(), std::vector<std::string>{"13800138000"});
  EXPECT_EQ(std::ranges::count(push().calls(), std::string("setTags(13800138000)")), 1);
  EXPECT_EQ(tabs()->selectedIndex(), 0u);
  EXPECT_EQ(marks(*tabs()), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(appDelegate().window()->subviews().size(), 1u) << "only the fresh frame is on the window";
  EXPECT_TRUE(requestsBeyondHomeTab().empty());

  EXPECT_TRUE(tapTab(1));
  EXPECT_NE(topScreen<TabThreeViewController>(), nullptr) << "no gate for a restored user";
}

// Without account_id the stored user is not signed in, yet the stored data stays, as
// userIsLoginSelf still reports.
TEST_F(TabFrame, StoredUserWithoutAccountIdIsIgnoredAndKept) {
  auto user = sampleUser();
  user.erase("account_id");
  signInStoredUser(user);
  launch();

  EXPECT_FALSE(appDelegate().userLogin());
  EXPECT_TRUE(cookies().allCookies().empty());
  EXPECT_TRUE(ICSessionHelper::userIsLoginSelf());
}

// Only sign-out ends the stored session: a start that cannot read the saved cookies still signs the stored user in
// and keeps its file.
TEST_F(TabFrame, AStoredUserIsKeptWhenItsCookiesCannotBeRead) {
  const auto preferences = kit::AppContainer::current()->preferences() / kit::UserDefaults::kFileName;
  const kit::Bytes garbage = {'b', 'r', 'o', 'k', 'e', 'n'};
  signInStoredUser();
  launch();
  ASSERT_EQ(cookies().allCookies(), std::vector{sessionCookie()});

  {
    // Makes the preferences file unreadable for this scope only; the test skips where the process
    // can read files of any mode.
    UnreadableFile unreadable(preferences);
    if (!unreadable.holds()) GTEST_SKIP() << "this thread reads files of any mode";
    relaunch();
    ASSERT_TRUE(appDelegate().userLogin()) << "defaults unreadable for one start";
    EXPECT_EQ(appDelegate().userLogin()->account_id, "42");
    EXPECT_TRUE(cookies().allCookies().empty());
    EXPECT_TRUE(ICSessionHelper::userIsLoginSelf());
  }
  // With the file readable again, the stored session, which was never cleared, still signs in.
  relaunch();
  ASSERT_TRUE(appDelegate().userLogin()) << "defaults readable again";
  EXPECT_TRUE(ICSessionHelper::userIsLoginSelf());

  // Writes bytes that cannot be read as defaults, so the next launch must move the file aside.
  ASSERT_TRUE(kit::AtomicFile::write(preferences, garbage));
  relaunch();
  EXPECT_EQ(kit::AtomicFile::read(preferences.string() + ".damaged"), garbage) << "moved aside, not written over";
  ASSERT_TRUE(appDelegate().userLogin()) << "defaults damaged";
  EXPECT_TRUE(cookies().allCookies().empty());
  EXPECT_TRUE(ICSessionHelper::userIsLoginSelf());

  // The launch after the damage finds no saved cookies at all, yet still signs the user in.
  relaunch();
  ASSERT_TRUE(appDelegate().userLogin()) << "no cookies saved";
  EXPECT_TRUE(ICSessionHelper::userIsLoginSelf());
  EXPECT_TRUE(tapTab(1));
  EXPECT_NE(topScreen<TabThreeViewController>(), nullptr) << "no gate for the stored user";
}

TEST_F(TabFrame, PushTagOnlyForAnElevenCharacterPhone) {
  struct Case {
    std::string phone;
    bool tagged;
  };
  // Only an eleven-character phone is tagged; phones of ten or twelve characters, and an empty
  // one, leave the tags empty.
  for (const auto& [phone, tagged] :
       {Case{"13800138000", true}, Case{"1380013800", false}, Case{"138001380001", false}, Case{"", false}}) {
    SCOPED_TRACE(phone);
    signInStoredUser(userWithPhone(phone));
    relaunch();
    // Each case relaunches, and the tags reflect only that case's phone.
    EXPECT_EQ(push().tags(), tagged ? std::vector{phone} : std::vector<std::string>{});
  }
}

TEST_F(TabFrame, GatedTabsPresentSignInAndChangeNothingUntilSignedIn) {
  struct Case {
    std::size_t tab;
    int viewFather;
  };
  launch();
  for (const auto& [tab, viewFather] :
       {Case{1, AppComposition::kSignInFromCartTab}, Case{2, AppComposition::kSignInFromPersonalTab}}) {
    SCOPED_TRACE(tab);
    auto signIn = openSignInFromTab(tab);
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->viewFather(), viewFather);
    EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    EXPECT_EQ(marks(*tabs()), (std::vector<bool>{true, false, false, false}));

    // Backing out of sign-in returns to the home tab with no user signed in.
    ASSERT_TRUE(driver().tap("navLeftButton"));
    settle();
    EXPECT_NE(topScreen<TabOneViewController>(), nullptr);
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    EXPECT_FALSE(appDelegate().userLogin());
  }
  // The gated taps made no requests beyond those the home tab makes.
  EXPECT_TRUE(requestsBeyondHomeTab().empty());
}

TEST_F(TabFrame, SignInThroughTheGateSelectsTheGatedTabAndSetsTheTag) {
  for (std::size_t tab : {1u, 2u}) {
    SCOPED_TRACE(tab);
    relaunch();
    ASSERT_TRUE(signInThroughGate(tab));
    EXPECT_EQ(tabs()->selectedIndex(), tab);
    std::vector<bool> expected(4, false);
    expected[tab] = true;
    EXPECT_EQ(marks(*tabs()), expected);
    EXPECT_EQ(push().tags(), std::vector<std::string>{"13800138000"});
    EXPECT_EQ(driver().navigationStack().size(), 1u);
    // Clears the stored name and the session so the next case starts signed out.
    defaults().remove("username");
    ICSessionHelper::userClearData();
  }
}

TEST_F(TabFrame, MessagesTabNeedsNoSignIn) {
  launch();
  EXPECT_TRUE(tapTab(3));
  EXPECT_EQ(tabs()->selectedIndex(), 3u);
  EXPECT_EQ(marks(*tabs()), (std::vector<bool>{false, false, false, true}));
  EXPECT_NE(topScreen<MyMessageViewController>(), nullptr);
}

TEST_F(TabFrame, HideTabBarSlidesOnceAndBackIn) {
  launch();
  auto frame = tabs();
  // The second hide while already hidden adds no animation; the bar moves to y 568, just below the
  // screen.
  frame->hideTabBar(true);
  frame->hideTabBar(true);
  ASSERT_EQ(kit::AnimationLog::requests().size(), 1u);
  EXPECT_DOUBLE_EQ(kit::AnimationLog::requests()[0].duration, 0.2);
  EXPECT_EQ(frame->tabBarView()->frame(), kit::Rect(0, 568, 320, 49));
  EXPECT_TRUE(frame->isHide());

  // Showing the bar moves its frame back at once, but the animation completes only after 0.2
  // seconds of the manual clock; the system bar stays hidden throughout.
  frame->hideTabBar(false);
  EXPECT_EQ(frame->tabBarView()->frame(), kit::Rect(0, 519, 320, 49));
  ASSERT_EQ(kit::AnimationLog::requests().size(), 2u);
  EXPECT_FALSE(kit::AnimationLog::requests()[1].completed);
  advance(0.2);
  EXPECT_TRUE(kit::AnimationLog::requests()[1].completed);
  EXPECT_TRUE(frame->tabBar().isHidden());
  EXPECT_FALSE(frame->isHide());
}

TEST_F(TabFrame, SelectViewControllerAtIndexMarksThatTabsButton) {
  launch();
  tabs()->selectViewControllerAtIndex(3);
  settle();
  EXPECT_EQ(tabs()->selectedIndex(), 3u);
  EXPECT_EQ(marks(*tabs()), (std::vector<bool>{false, false, false, true}));
}

}  // namespace
}  // namespace shop::testing
