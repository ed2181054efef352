/*
 * Draws the app's own tab bar over the hidden platform bar and routes every tap through
 * selectIndex. viewDidLoad must run initialize before loadBaseUI, and loadBaseUI creates
 * tabBarView_ before setTabBarButtons adds the buttons to it. Taps on the cart or personal tab
 * while signed out present a sign-in screen instead of switching; its completion switches to the
 * tapped tab and refreshes the push tag. hideTabBar moves the same view off or back on screen.
 */
#include "frame/ICTabBarController.h"

#include <array>

#include "frame/AppComposition.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarItem.h"
#include "platform/core/Text.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace shop {

namespace {

constexpr double kSlideDuration = 0.2;
// These indices match the button tags that setTabBarButtons assigns in order.
constexpr std::size_t kCartTab = 1;
constexpr std::size_t kPersonalTab = 2;

struct TabImages {
  const char* normal;
  const char* selected;
};
// setTabBarButtons indexes this table by button number, so it can build at most four buttons.
constexpr std::array<TabImages, 4> kTabImages = {{{"tabOne_Default", "tabOne_select"},
                                                  {"tabThree_Default", "tabThree_select"},
                                                  {"tabFour_Default", "tabFour_select"},
                                                  {"tabFive_Default", "tabFive_select"}}};

// A slid-out bar's top edge sits on the screen's bottom edge. For example, with a 667-point screen
// and a 49-point bar, y is 618 on screen and 667 off it.
kit::Rect barFrame(bool slidOut) {
  const kit::Rect screen = kit::Screen::main().bounds();
  const double height = kit::TabBarController::kBarHeight;
  return {0, slidOut ? screen.height() : screen.height() - height, screen.width(), height};
}

bool isSignedIn() {
  // Counts as signed out when there is no shared delegate yet, as well as when no user is stored.
  const auto appDelegate = AppDelegate::shared();
  return appDelegate && appDelegate->userLogin();
}

}  // namespace

std::weak_ptr<ICTabBarController> ICTabBarController::weakSelf() {
  return std::static_pointer_cast<ICTabBarController>(shared_from_this());
}

void ICTabBarController::viewDidLoad() {
  kit::TabBarController::viewDidLoad();
  initialize();
  loadBaseUI();
}

void ICTabBarController::initialize() {
  isHide_ = false;
  arrayButton_.clear();
  setPushTagOfSignedInUser();
}

void ICTabBarController::setPushTagOfSignedInUser() {
  const auto appDelegate = AppDelegate::shared();
  const auto user = appDelegate ? appDelegate->userLogin() : std::nullopt;
  // A missing delegate, user or phone number leaves the tags as they are, and so does a number
  // whose UTF-16 length is not exactly 11.
  if (!user || !user->phone_number || kit::text::utf16Length(*user->phone_number) != 11) return;
  appDelegate->setTags({*user->phone_number});
}

void ICTabBarController::loadBaseUI() {
  // The platform bar stays hidden, and tabBarView_ is drawn in its place at the same height.
  tabBar().setHidden(true);
  tabBarView_ = std::make_shared<kit::View>(barFrame(false));
  tabBarView_->setIdentifier("tabBarView");
  tabBarView_->setBackgroundColor(kit::Color::white());
  view()->addSubview(tabBarView_);
  setTabBarButtons(static_cast<int>(kTabImages.size()));
  const auto buttons = barButtons();
  // The first button, tag 0, goes through selectIndex like a tap. Tab 0 needs no sign-in, so the
  // first tab is always selected at start.
  if (!buttons.empty()) selectIndex(buttons.front());
}

void ICTabBarController::setTabBarButtons(int count) {
  const double width = kit::Screen::main().bounds().width();
  auto line = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0.5});
  line->setBackgroundColor(kit::Color::rgb(149, 149, 149));
  tabBarView_->addSubview(line);
  // The screen width is split evenly; with 375 points and four buttons each button is 93.75 points
  // wide.
  const double buttonWidth = width / count;
  for (int i = 0; i < count; ++i) {
    auto button = std::make_shared<ICTabBarItem>(kit::Rect{i * buttonWidth, 0, buttonWidth, kBarHeight});
    button->setTag(i);
    button->setBackgroundColor(kit::Color::clear());
    button->setImage(kit::Image::named(kTabImages[i].normal));
    button->setImage(kit::Image::named(kTabImages[i].selected), kit::ControlState::Selected);
    button->imageView()->setContentMode(kit::ContentMode::AspectFit);
    // The action holds the controller weakly, so a tap after the controller is gone does nothing.
    // weakSelf needs the controller to be owned by a shared_ptr.
    button->addTarget(this, "selectIndex", [weak = weakSelf()](kit::Control& sender) {
      if (auto tabs = weak.lock()) tabs->selectIndex(std::static_pointer_cast<kit::Button>(sender.shared_from_this()));
    });
    tabBarView_->addSubview(button);
    arrayButton_.push_back(std::move(button));
  }
}

std::vector<std::shared_ptr<kit::Button>> ICTabBarController::barButtons() const {
  std::vector<std::shared_ptr<kit::Button>> buttons;
  // Buttons come back in subview order; the 0.5-point separator line is a plain view and the cast
  // filters it out.
  for (const auto& view : tabBarView_->subviews()) {
    if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) buttons.push_back(std::move(button));
  }
  return buttons;
}

void ICTabBarController::selectIndex(const std::shared_ptr<kit::Button>& button) {
  const auto tab = static_cast<std::size_t>(button->tag());
  // A signed-out tap leaves the current tab and button marks unchanged; the tab is selected only
  // from the sign-in completion.
  if (tab == kPersonalTab && !isSignedIn()) return presentSignIn(AppComposition::kSignInFromPersonalTab, kPersonalTab);
  if (tab == kCartTab && !isSignedIn()) return presentSignIn(AppComposition::kSignInFromCartTab, kCartTab);
  setSelectedIndex(tab);
  markButtons(button);
}

void ICTabBarController::presentSignIn(int viewFather, std::size_t tab) {
  // The int the sign-in passes back is ignored. The tab to select was captured when the sign-in
  // was presented.
  auto signIn = AppDelegate::shared()->composition().makeSignIn(viewFather, [weak = weakSelf(), tab](int) {
    if (auto tabs = weak.lock()) {
      tabs->selectViewControllerAtIndex(tab);
      setPushTagOfSignedInUser();
    }
  });
  presentViewController(kit::NavigationController::withRoot(std::move(signIn)), true);
}

void ICTabBarController::selectViewControllerAtIndex(std::size_t index) {
  setSelectedIndex(index);
  // at() throws for an index past the four built buttons.
  markButtons(arrayButton_.at(index));
}

void ICTabBarController::markButtons(const std::shared_ptr<kit::Button>& selected) {
  // Buttons are matched by pointer, so every button except the chosen one is deselected.
  for (const auto& button : barButtons()) button->setSelected(button == selected);
}

void ICTabBarController::hideTabBar(bool hide) {
  if (isHide_ == hide) return;
  isHide_ = hide;
  // The closures capture their own reference to the bar, so the animation keeps the view alive.
  auto bar = tabBarView_;
  if (hide) {
    kit::View::animate(kSlideDuration, [bar] { bar->setFrame(barFrame(true)); });
    return;
  }
  // After the bar slides back in, the completion hides the platform bar again, but only if the
  // controller still exists.
  kit::View::animate(
      kSlideDuration, [bar] { bar->setFrame(barFrame(false)); },
      [weak = weakSelf()](bool) {
        if (auto tabs = weak.lock()) tabs->tabBar().setHidden(true);
      });
}

}  // namespace shop
