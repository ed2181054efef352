#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "account/NavRootViewController.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "services/LocalStoreKeys.h"
#include "store/ConfirmOrderViewController.h"
#include "store/HomePageViewCell.h"
#include "store/SearchDetailViewController.h"
#include "store/TabThreeViewController.h"
#include "tests/store/HomePageFixture.h"
#include "tests/support/PixelProbe.h"
#include "ui/ICLineLabel.h"

namespace shop::testing {
namespace {

const kit::Color kThemeBlue = kit::Color::rgb(60, 102, 183);
constexpr int kTolerance = 2;

// The real screens at 320 x 568 points, drawn at scale 2 and read back pixel by pixel.
class ScreenLooks : public HomePageFixture {
 public:
  // Each shows one screen as a person reaches it, and answers it; public so a table of cases can name them.
  std::shared_ptr<kit::ViewController> openHomeTab() {
    launchHome(banners({}), games(1, 4));
    return home();
  }

  std::shared_ptr<kit::ViewController> openSignIn() {
    openHomeTab();
    return openSignInFromTab(1);
  }

  std::shared_ptr<kit::ViewController> openSearchResults() {
    replySearch("仙剑", 1, games(100, 4));
    openHomeTab();
    driver().type(home()->fieldSearch(), "仙剑");
    driver().pressReturn();
    settle();
    return topScreen<SearchDetailViewController>();
  }

  std::shared_ptr<kit::ViewController> openCartTab() {
    signInStoredUser();
    openHomeTab();
    replyCart();
    tapTab(1);
    return topScreen<TabThreeViewController>();
  }

  // As the product page pushes it, over the home tab's see-through bar.
  std::shared_ptr<kit::ViewController> openPushedCart() {
    signInStoredUser();
    openHomeTab();
    replyCart();
    return pushOnHome(std::make_shared<TabThreeViewController>(TabThreeViewController::kFromGoodsDetail));
  }

  std::shared_ptr<kit::ViewController> openOrderConfirmation() {
    signInStoredUser();
    openHomeTab();
    server.on("POST", "/orders.json").reply(successReply(kit::Json{{"url", "/orders/7"}}));
    server.on("GET", "/orders/7.json")
        .reply(successReply(kit::Json{{"order_id", 7},
                                      {"order_subtotal", "75"},
                                      {"payment_methods", {{{"name", "wechat"}}}},
                                      {"order_line_items", kit::Json::array()},
                                      {"order_games", {{{"id", 1}, {"title", "Game 1"}, {"price", "75"}}}}}));
    return pushOnHome(std::make_shared<ConfirmOrderViewController>(std::vector<std::string>{"1"},
                                                                   ConfirmOrderViewController::kBuyNow));
  }

 protected:
  void TearDown() override {
    settle();
    HomePageFixture::TearDown();
  }

  std::shared_ptr<kit::ViewController> pushOnHome(std::shared_ptr<kit::ViewController> screen) {
    std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(0))
        ->pushViewController(screen, true);
    settle();
    return screen;
  }

  // Once every HUD has gone, as a person looks at the screen.
  PixelProbe look() {
    advance(5);
    return PixelProbe(*driver().window());
  }

  void storeCartCount(const std::optional<std::string>& count) {
    if (count) defaults().setString(local_store::kCartNum, *count);
    if (!count) defaults().remove(local_store::kCartNum);
    defaults().synchronize();
  }
};

struct BarCase {
  const char* screen;
  std::shared_ptr<kit::ViewController> (ScreenLooks::*open)();
  bool themed;
};

void PrintTo(const BarCase& barCase, std::ostream* out) {
  *out << barCase.screen;
}

class ScreenLooksBar : public ScreenLooks, public ::testing::WithParamInterface<BarCase> {};

// Under the status bar, along the bar's top edge and low on its left half: clear of the title, the search fields
// and the bar buttons on every screen.
const kit::Point kBarSpots[] = {{160, -10}, {160, 2}, {80, 42}};

TEST_P(ScreenLooksBar, ThemeScreensPaintTheBarBlueAndTheOthersLeaveItClear) {
  const auto screen = (this->*GetParam().open)();
  ASSERT_NE(screen, nullptr);
  auto& bar = screen->navigationController()->navigationBar();
  const auto shown = look();

  if (GetParam().themed) {
    for (const auto spot : kBarSpots) {
      EXPECT_THAT(shown.at(bar, spot), NearColour(kThemeBlue, kTolerance)) << spot.x << "," << spot.y;
    }
    return;
  }
  bar.setHidden(true);
  const auto beneath = PixelProbe(*driver().window());
  bar.setHidden(false);
  for (const auto spot : kBarSpots) {
    EXPECT_THAT(shown.at(bar, spot), NearColour(beneath.at(bar, spot), kTolerance)) << spot.x << "," << spot.y;
    EXPECT_THAT(shown.at(bar, spot), ::testing::Not(NearColour(kThemeBlue, 30))) << spot.x << "," << spot.y;
  }
}

INSTANTIATE_TEST_SUITE_P(, ScreenLooksBar,
                         ::testing::Values(BarCase{"HomeTab", &ScreenLooks::openHomeTab, false},
                                           BarCase{"SignIn", &ScreenLooks::openSignIn, false},
                                           BarCase{"SearchResults", &ScreenLooks::openSearchResults, true},
                                           BarCase{"CartTab", &ScreenLooks::openCartTab, true},
                                           BarCase{"PushedCart", &ScreenLooks::openPushedCart, true},
                                           BarCase{"OrderConfirmation", &ScreenLooks::openOrderConfirmation, true}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(ScreenLooks, SignInButtonIsFilledGreenAroundItsTitle) {
  auto signIn = std::dynamic_pointer_cast<NavRootViewController>(openSignIn());
  ASSERT_NE(signIn, nullptr);
  const auto shown = look();
  const auto& button = *signIn->buttonLogin();
  for (const auto& [fx, fy] : {std::pair{0.1, 0.5}, std::pair{0.9, 0.5}, std::pair{0.5, 0.1}, std::pair{0.5, 0.9}}) {
    EXPECT_THAT(shown.inside(button, fx, fy), NearColour(kit::Color::rgb(84, 187, 157), kTolerance)) << fx << "," << fy;
  }
}

TEST_F(ScreenLooks, TabFrameIsAWhiteStripUnderAGreyHairline) {
  openHomeTab();
  const auto shown = look();
  const auto& strip = *tabs()->tabBarView();
  for (int tab = 0; tab < 4; ++tab) {
    const double left = tab * strip.bounds().width() / 4;
    // The icons sit in the middle of their buttons, so their edges show the strip itself.
    EXPECT_THAT(shown.at(strip, {left + 5, 25}), NearColour(kit::Color::white(), kTolerance)) << tab;
    EXPECT_THAT(shown.at(strip, {left + 5, 1}), NearColour(kit::Color::white(), kTolerance)) << tab;
    EXPECT_THAT(shown.at(strip, {left + 40, 0.25}), NearColour(kit::Color::rgb(149, 149, 149), kTolerance)) << tab;
  }
}

TEST_F(ScreenLooks, CartBadgeIsRedOnceTheStoredCountHoldsOne) {
  struct Case {
    std::optional<std::string> count;
    kit::Color colour;
  };
  const Case cases[] = {
      {"3", kit::Color::rgb(246, 66, 43)}, {"0", kit::Color::white()}, {std::nullopt, kit::Color::white()}};
  for (const auto& [count, colour] : cases) {
    storeCartCount(count);
    replyStore(banners({}));
    replyGames("latest", 1, games(1, 4));
    relaunch();
    const auto shown = look();
    // Either side of the centred count, inside the round badge.
    const auto& badge = *appDelegate().labelRedDot();
    EXPECT_THAT(shown.inside(badge, 0.12, 0.5), NearColour(colour, kTolerance)) << count.value_or("(none)");
    EXPECT_THAT(shown.inside(badge, 0.88, 0.5), NearColour(colour, kTolerance)) << count.value_or("(none)");
  }
}

// What a hairline one pixel thick leaves on the two pixel rows it crosses adds up, over the background, to one row
// of its own colour, wherever it falls between them.
TEST_F(ScreenLooks, OldPriceOnAHomeTileIsStruckThroughAtMidHeight) {
  openHomeTab();
  auto tile = std::dynamic_pointer_cast<HomePageViewCell>(home()->collectionMenu()->visibleCells().at(0));
  ASSERT_NE(tile, nullptr);
  auto& price = *tile->labelOldPrice();
  ASSERT_EQ(price.text(), "¥100");
  // The price's own glyphs are all but the line's colour; clear them so only the stroke is left to read.
  price.setTextColor(kit::Color::clear());
  const auto shown = look();

  const auto frame = price.convertRectTo(price.bounds(), nullptr);
  const double middle = (frame.y() + frame.height() / 2) * shown.scale();
  const int above = static_cast<int>(std::floor(middle - 0.5));
  for (const double fx : {0.1, 0.5, 0.9}) {
    const int x = static_cast<int>(std::floor((frame.x() + frame.width() * fx) * shown.scale()));
    const auto background = shown.pixel(x, above - 2);
    const auto upper = shown.pixel(x, above), lower = shown.pixel(x, above + 1);
    const auto sum = [&](std::uint8_t kit::Rgba::*channel) {
      return static_cast<std::uint8_t>(std::clamp(upper.*channel + lower.*channel - background.*channel, 0, 255));
    };
    EXPECT_THAT(kit::Color(sum(&kit::Rgba::r), sum(&kit::Rgba::g), sum(&kit::Rgba::b), 255),
                NearColour(kit::Color::rgb(148, 161, 171), kTolerance))
        << fx;
    EXPECT_THAT(shown.pixel(x, above - 1), NearColour(background, kTolerance)) << fx;
    EXPECT_THAT(shown.pixel(x, above + 2), NearColour(background, kTolerance)) << fx;
  }
}

}  // namespace
}  // namespace shop::testing
