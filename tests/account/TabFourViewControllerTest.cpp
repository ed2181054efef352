/*
 * Tests the personal tab through the PersonalTabTest fixture. It covers the name and avatar
 * header, the layout on tall and short screens, the six-entry menu, the about link, sign-out, and
 * signing in again. Local helpers build 8×8 PNG replies whose pixel can be checked once loaded,
 * build user JSON with or without an avatar, and collect the menu buttons. Several tests tap tab 0
 * and then tab 2 to make the screen appear again and pick up a changed user.
 */
#include <gtest/gtest.h>

#include "account/AboutViewController.h"
#include "account/NavRootViewController.h"
#include "account/TabFourViewController.h"
#include "frame/AppComposition.h"
#include "frame/AppDelegate.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "services/ICSessionHelper.h"
#include "services/LocalStoreKeys.h"
#include "store/MyGamesViewController.h"
#include "store/MyOrderViewController.h"
#include "tests/account/PersonalTabFixture.h"
#include "ui/ButtonMenu.h"

namespace shop::testing {
namespace {

// The PNG bytes are copied into a text body served as image/png.
server::Reply pngReply(kit::Rgba colour) {
  auto png = kit::Image::filled(8, 8, colour)->encodePng();
  return server::Reply::text(std::string(png->begin(), png->end()), "image/png");
}

// nullopt removes the avatar key entirely instead of leaving it empty.
kit::Json userWithAvatar(std::optional<std::string> avatar, const std::string& nickName = "玩家") {
  auto user = sampleUser();
  user["nick_name"] = nickName;
  if (avatar) {
    user["avatar"] = *avatar;
  } else {
    user.erase("avatar");
  }
  return user;
}

// Walks the log-out button's panel in subview order and keeps only ButtonMenu views, skipping
// every other kind of view.
std::vector<std::shared_ptr<ButtonMenu>> menuButtons(const TabFourViewController& screen) {
  std::vector<std::shared_ptr<ButtonMenu>> buttons;
  for (const auto& view : screen.buttonLogOut()->superview()->subviews()) {
    if (auto button = std::dynamic_pointer_cast<ButtonMenu>(view)) buttons.push_back(button);
  }
  return buttons;
}

using PersonalTab = PersonalTabTest;

// The avatar's corner radius is half of its 95-point side, which makes it a circle. The bar's
// background image is fully transparent, and a shadow image is set.
TEST_F(PersonalTab, ShowsTheUsersNameAndAvatarUnderASeeThroughBarWithTheTabBarShown) {
  server.on("GET", "/avatar/42.png").reply(pngReply({10, 20, 30, 255}));
  auto screen = openPersonalTab();
  ASSERT_NE(screen, nullptr);

  EXPECT_EQ(screen->labelName()->text(), "玩家");
  EXPECT_EQ(screen->imageHead()->lastRequestedUrl(), server.url("/avatar/42.png"));
  ASSERT_NE(screen->imageHead()->image(), nullptr);
  EXPECT_EQ(screen->imageHead()->image()->pixel(0, 0), (kit::Rgba{10, 20, 30, 255}));
  EXPECT_EQ(screen->imageHead()->layer().cornerRadius, 95 / 2.0);
  EXPECT_FALSE(tabs()->isHide());
  EXPECT_EQ(screen->title(), "我的柘禾");
  EXPECT_TRUE(screen->navigationItem().leftItems().empty());
  EXPECT_TRUE(screen->navigationItem().rightItems().empty());
  const auto& bar = personalStack()->navigationBar();
  EXPECT_TRUE(bar.isTranslucent());
  ASSERT_NE(bar.backgroundImage(), nullptr);
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0).a, 0);
  ASSERT_NE(bar.shadowImage(), nullptr);
  EXPECT_TRUE(requestsBeyondHomeTab().size() == 1u) << "the avatar is the only thing the tab fetches";
}

// Each appearance re-reads the user. A full URL is loaded as given, and a relative path is joined
// to the server's base address.
TEST_F(PersonalTab, FormsTheAvatarAddressOnEveryAppearance) {
  auto screen = openPersonalTab();
  struct Case {
    std::optional<std::string> avatar;
    std::string loaded;
  };
  for (const auto& c : {Case{server.url("/faces/full.png"), server.url("/faces/full.png")},
                        Case{"/faces/relative.png", server.url("/faces/relative.png")}}) {
    appDelegate().setUserLogin(Object_User::fromJson(userWithAvatar(c.avatar, "新昵称")));
    tapTab(0);
    tapTab(2);
    EXPECT_EQ(screen->imageHead()->lastRequestedUrl(), c.loaded) << *c.avatar;
    EXPECT_EQ(screen->labelName()->text(), "新昵称");
  }
}

// Requests are cleared after the first load, so the empty check only covers the time after the
// user lost the avatar. With no avatar, the image is removed and nothing is fetched.
TEST_F(PersonalTab, AUserWithoutAvatarShowsAnEmptyCircleAndNoLoad) {
  server.on("GET", "/avatar/42.png").reply(pngReply({10, 20, 30, 255}));
  auto screen = openPersonalTab();
  ASSERT_NE(screen->imageHead()->image(), nullptr);
  server.clearRequests();

  appDelegate().setUserLogin(Object_User::fromJson(userWithAvatar(std::nullopt, "")));
  tapTab(0);
  tapTab(2);
  EXPECT_EQ(screen->imageHead()->image(), nullptr);
  EXPECT_EQ(screen->labelName()->text(), "");
  EXPECT_TRUE(requestsBeyondHomeTab().empty());
  EXPECT_TRUE(tapText("我的游戏")) << "the screen keeps working";
}

// On the 568-point screen the content fits exactly: the content size equals the container frame.
// Both the avatar and the about link are centred: (320 − 95) / 2 = 112.5 and (320 − 194) / 2 = 63.
// The panel runs from 267 to 267 + 252 = 519, the container's bottom.
TEST_F(PersonalTab, LaysTheContentOutToFitATallScreen) {
  auto screen = openPersonalTab();
  EXPECT_EQ(screen->scrollContainer()->frame(), kit::Rect(0, 0, 320, 519));
  EXPECT_EQ(screen->scrollContainer()->contentSize(), kit::Size(320, 519));
  EXPECT_FALSE(screen->scrollContainer()->showsVerticalScrollIndicator());
  EXPECT_EQ(screen->imageHead()->frame(), kit::Rect(112.5, 91, 95, 95));
  EXPECT_EQ(screen->labelName()->frame(), kit::Rect(0, 197, 320, 25));
  const auto& panel = *screen->buttonLogOut()->superview();
  EXPECT_EQ(panel.frame(), kit::Rect(0, 267, 320, 252));
  EXPECT_EQ(screen->buttonLogOut()->frame(), kit::Rect(10, 178, 300, 44));
  EXPECT_EQ(screen->buttonLogOut()->layer().cornerRadius, 22);
  EXPECT_EQ(screen->buttonLogOut()->currentTitle(), "退出当前账号");
  EXPECT_EQ(screen->buttonAbout()->frame(), kit::Rect(63, 221, 194, 31));
  EXPECT_EQ(screen->buttonAbout()->currentTitle(), "关于柘禾游戏");
}

// On a 480-point screen, the container shrinks to 431 while the content stays 519. That leaves 519
// − 431 = 88 points to scroll before the about link can be reached.
TEST_F(PersonalTab, ScrollsTheContentOnAShortScreen) {
  kit::Screen::main().setSize({320, 480});
  auto screen = openPersonalTab();
  EXPECT_EQ(screen->scrollContainer()->frame(), kit::Rect(0, 0, 320, 431));
  EXPECT_EQ(screen->scrollContainer()->contentSize(), kit::Size(320, 519));
  EXPECT_EQ(screen->buttonLogOut()->superview()->frame(), kit::Rect(0, 267, 320, 252));
  EXPECT_TRUE(driver().scroll(screen->scrollContainer(), 0, 88));
  EXPECT_TRUE(driver().tap(screen->buttonAbout())) << "the about link is reached once scrolled";
}

// Buttons are laid out in a 3-column grid. The tag is the index, the title comes from kMenuTitles,
// and the image is mine_menu1 to mine_menu6. For example, i = 4 is column 1, at x = 137.5, and row
// 1, at y = 20 + 78 = 98.
TEST_F(PersonalTab, MenuShowsSixEntriesInReadingOrder) {
  auto screen = openPersonalTab();
  const auto buttons = menuButtons(*screen);
  ASSERT_EQ(buttons.size(), 6u);
  const double columns[] = {34, 137.5, 241};
  for (int i = 0; i < 6; ++i) {
    const auto& button = *buttons[static_cast<std::size_t>(i)];
    EXPECT_EQ(button.tag(), i);
    EXPECT_EQ(button.currentTitle(), TabFourViewController::kMenuTitles[i]);
    EXPECT_EQ(button.currentImage()->name(), "mine_menu" + std::to_string(i + 1));
    EXPECT_EQ(button.frame(), kit::Rect(columns[i % 3], 20 + (i / 3) * 78, 45, 60)) << i;
  }
}

// Each entry pushes its screen over the tab's root. The stack is then popped without animation,
// and 5 s pass so a HUD left by one screen does not spill into the next case.
TEST_F(PersonalTab, EachMenuEntryPushesItsScreen) {
  auto screen = openPersonalTab();
  const std::pair<std::string, std::string> entries[] = {
      {"我的游戏", "MyGamesViewController"},      {"我的订单", "MyOrderViewController"},
      {"个人资料", "PersonalDataViewController"}, {"账户安全", "AccountSafeViewController"},
      {"偏好设置", "PreferencesViewController"},  {"帮助与反馈", "HelpAndFeedbackViewController"},
  };
  for (const auto& [title, screenClass] : entries) {
    ASSERT_TRUE(tapText(title)) << title;
    EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabFourViewController", screenClass}));
    if (auto orders = topScreen<MyOrderViewController>()) {
      EXPECT_EQ(orders->fatherView(), MyOrderViewController::kFromPersonalTab);
    }
    personalStack()->popToRootViewController(false);
    advance(5);  // past any HUD the screen's own loads left
  }
}

// Tag 6 is one past the last entry, so nothing is pushed.
TEST_F(PersonalTab, AMenuTagOutsideTheListOpensNothing) {
  auto screen = openPersonalTab();
  kit::Button stray;
  stray.setTag(6);
  screen->clickButtonMenu(stray);
  settle();
  EXPECT_EQ(personalStack()->viewControllers().size(), 1u);
}

TEST_F(PersonalTab, TheAboutLinkPushesTheAboutScreen) {
  openPersonalTab();
  ASSERT_TRUE(tapText("关于柘禾游戏"));
  EXPECT_NE(topScreen<AboutViewController>(), nullptr);
}

// Sign-out sends no request. It clears the signed-in user, the session info, the cookie jar and
// the stored cookies, then selects the home tab with a blocking success message. It keeps the
// stored cart count, the username, the push tags and the red dot's text.
TEST_F(PersonalTab, SignOutForgetsTheSessionLocallyAndGoesHome) {
  defaults().setString(local_store::kCartNum, "3");
  defaults().setString(local_store::kUsername, "13800138000");
  auto screen = openPersonalTab();
  const auto tags = push().tags();
  forgetLaunch();

  ASSERT_TRUE(driver().tap(screen->buttonLogOut()));
  settle();

  EXPECT_TRUE(server.requests().empty()) << "sign-out sends nothing";
  EXPECT_FALSE(appDelegate().userLogin());
  EXPECT_FALSE(ICSessionHelper::userGetinfo());
  EXPECT_TRUE(cookies().allCookies().empty());
  EXPECT_FALSE(defaults().object(local_store::kUserCookies));
  EXPECT_EQ(tabs()->selectedIndex(), 0u);
  EXPECT_TRUE(tabs()->arrayButton()[0]->isSelected());
  EXPECT_FALSE(tabs()->arrayButton()[2]->isSelected());
  EXPECT_EQ(kit::ProgressHud::shared().history().back(),
            (kit::ProgressHud::Event{kit::ProgressHud::Kind::Success, "退出成功", true}));
  EXPECT_EQ(defaults().string(local_store::kCartNum), "3");
  EXPECT_EQ(defaults().string(local_store::kUsername), "13800138000");
  EXPECT_EQ(push().tags(), tags);
  EXPECT_EQ(appDelegate().labelRedDot()->text(), "3");
  EXPECT_EQ(personalStack()->viewControllers().size(), 1u);
}

// The wait lets the sign-out message finish first. Tab 2 and tab 1 each open a sign-in screen that
// records which tab opened it, while the home tab stays selected.
TEST_F(PersonalTab, AfterSignOutBothGatedTabsAskForASignIn) {
  auto screen = openPersonalTab();
  driver().tap(screen->buttonLogOut());
  advance(kit::ProgressHud::displayDuration("退出成功"));

  for (std::size_t tab : {2u, 1u}) {
    auto signIn = openSignInFromTab(tab);
    ASSERT_NE(signIn, nullptr) << tab;
    EXPECT_EQ(signIn->viewFather(),
              tab == 2 ? AppComposition::kSignInFromPersonalTab : AppComposition::kSignInFromCartTab);
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    signIn->setNavLeftAction();
    settle();
  }
}

// The same screen object shows the new user's name and avatar after signing in through the gate.
TEST_F(PersonalTab, SigningInAgainShowsTheNewUser) {
  auto screen = openPersonalTab();
  driver().tap(screen->buttonLogOut());
  advance(kit::ProgressHud::displayDuration("退出成功"));

  ASSERT_TRUE(signInThroughGate(2, userWithAvatar("/faces/other.png", "另一位")));
  EXPECT_EQ(tabs()->selectedIndex(), 2u);
  EXPECT_EQ(screen->labelName()->text(), "另一位");
  EXPECT_EQ(screen->imageHead()->lastRequestedUrl(), server.url("/faces/other.png"));
}

}  // namespace
}  // namespace shop::testing
