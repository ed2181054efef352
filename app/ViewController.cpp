/*
 * Builds the app's root layouts and swaps them into the delegate's window: the four-tab frame, the
 * bare sign-in stack and the sliding panels. The once-per-version guide is presented over the
 * current root instead. Each swap replaces the root wholesale, dropping whatever controller was
 * there, the caller included. On load, the first root swaps itself for the tab frame and then
 * restores a stored sign-in, which may build the tab frame a second time.
 */
#include "app/ViewController.h"

#include "account/MyMessageViewController.h"
#include "account/NavRootViewController.h"
#include "account/TabFourViewController.h"
#include "app/LeftViewController.h"
#include "app/MainViewController.h"
#include "app/RightViewController.h"
#include "app/UserGuideViewController.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/device/Application.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SlidingPanelController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "services/ICCookiesHelper.h"
#include "services/ICSessionHelper.h"
#include "store/TabOneViewController.h"
#include "store/TabThreeViewController.h"

namespace shop {

namespace {

// These are point distances handed to the panel controller for its two slid positions.
constexpr double kTopPeekWhenSlidRight = 250;
constexpr double kRightRevealWhenSlidLeft = 100;

void giveHalfWhiteBorder(kit::View& view) {
  // With a width of zero, the half-transparent white colour is set but no border is drawn.
  view.layer().borderWidth = 0;
  view.layer().borderColor = kit::Color::white().withAlpha(0.5);
}

}  // namespace

void ViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  goForwardToTabBar();
  loginSystemByLocal();
}

void ViewController::goForwardToTabBar() {
  auto tabs = std::make_shared<ICTabBarController>();
  tabs->setViewControllers({kit::NavigationController::withRoot(std::make_shared<TabOneViewController>()),
                            kit::NavigationController::withRoot(std::make_shared<TabThreeViewController>()),
                            kit::NavigationController::withRoot(std::make_shared<TabFourViewController>()),
                            kit::NavigationController::withRoot(std::make_shared<MyMessageViewController>())});
  AppDelegate::shared()->window()->setRootViewController(std::move(tabs));
}

void ViewController::loginSystemByLocal() {
  // Returns early unless the session helper reports a sign-in and its stored record parses to a
  // user with an account id set.
  if (!ICSessionHelper::userIsLoginSelf()) return;
  const auto stored = ICSessionHelper::userGetinfo();
  auto user = stored ? Object_User::fromJson(*stored) : std::nullopt;
  if (!user || !user->account_id) return;
  AppDelegate::shared()->setUserLogin(std::move(user));
  // The user is set on the delegate first, then the cookies are restored, and the tab frame is
  // rebuilt last.
  ICCookiesHelper::setCookies();
  goForwardToTabBar();
}

void ViewController::goForwardToUserGuide() {
  // The key carries the short version, so version 2.1 reads FirstJoin2.1, and a new version shows
  // the guide again.
  const std::string key = "FirstJoin" + kit::Application::shared()->bundleShortVersion();
  const auto defaults = kit::UserDefaults::standard();
  if (defaults->string(key) == "YES") return;
  // The mark is saved before presenting, so the guide does not return even if this launch never
  // reaches its last page.
  defaults->setString(key, "YES");
  defaults->synchronize();
  auto guide = std::make_shared<UserGuideViewController>(
      std::vector<std::string>{"dguide_learn1", "dguide_learn2", "dguide_learn3"});
  AppDelegate::shared()->window()->rootViewController()->presentViewController(std::move(guide), true);
}

void ViewController::goForwardToNavRoot() {
  AppDelegate::shared()->window()->setRootViewController(
      kit::NavigationController::withRoot(std::make_shared<NavRootViewController>()));
}

void ViewController::goForwardToSliderPanel() {
  auto top = kit::NavigationController::withRoot(std::make_shared<MainViewController>());
  auto panel = kit::SlidingPanelController::withPanels(top, std::make_shared<LeftViewController>(),
                                                       std::make_shared<RightViewController>());
  // The pan gesture sits on the top stack's view, so drags there move the panels.
  top->view()->addGestureRecognizer(panel->panGesture());
  panel->setTopPeekWhenSlidRight(kTopPeekWhenSlidRight);
  panel->setRightRevealWhenSlidLeft(kRightRevealWhenSlidLeft);
  for (const auto& screen : {panel->topViewController(), panel->leftViewController(), panel->rightViewController()}) {
    giveHalfWhiteBorder(*screen->view());
  }
  using kit::PanelEdges;
  // The top screen keeps all its edges, and each side panel keeps every edge except the inner one
  // facing the top screen.
  panel->setTopEdges(kit::kAllPanelEdges);
  panel->setLeftEdges(PanelEdges::Top | PanelEdges::Left | PanelEdges::Bottom);
  panel->setRightEdges(PanelEdges::Top | PanelEdges::Bottom | PanelEdges::Right);
  AppDelegate::shared()->window()->setRootViewController(std::move(panel));
}

}  // namespace shop
