/*
 * Builds and runs the personal tab's root. Loading lays a scroll view over the screen above the
 * tab bar, with the avatar header at its top and the grey menu panel filling the rest of the
 * content height. Six menu buttons sit in a three-column grid and open their screens by tag. Each
 * refresh shows the tab bar again and reads the name and avatar anew from the current delegate
 * state. Sign-out clears the local session and returns to the first tab.
 */
#include "account/TabFourViewController.h"

#include <string>

#include "account/AboutViewController.h"
#include "account/AccountSafeViewController.h"
#include "account/HelpAndFeedbackViewController.h"
#include "account/PersonalDataViewController.h"
#include "account/PreferencesViewController.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "services/AppDelegateState.h"
#include "services/ICCookiesHelper.h"
#include "services/ICSessionHelper.h"
#include "services/avatarAddress.h"
#include "store/MyGamesViewController.h"
#include "store/MyOrderViewController.h"
#include "ui/AvatarHeader.h"
#include "ui/ButtonMenu.h"
#include "ui/NavigationBarLook.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// The content's height on screens shorter than 568 points, where it scrolls.
constexpr double kShortContentHeight = 519;
const kit::Color kHeaderBlue = kit::Color::rgb(62, 104, 181);

// Below 568 points the content is fixed at 519, taller than the scroll view there, so it scrolls.
// Otherwise it equals the scroll view's own height and does not scroll.
double contentHeight(double screenHeight) {
  return screenHeight < 568 ? kShortContentHeight : screenHeight - kTabBarHeight;
}

std::shared_ptr<kit::Button> plainButton(const kit::Rect& frame, const std::string& title, const kit::Color& colour,
                                         double fontSize) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setTitle(title);
  button->setTitleColor(colour);
  button->titleLabel()->setFont(kit::Font::system(fontSize));
  return button;
}

}  // namespace

void TabFourViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("我的柘禾");
  setNavLeftItemWith(nullptr);
  setNavRightItemWith(nullptr);
}

void TabFourViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  NavigationBarLook::makeTransparent(*this);
}

void TabFourViewController::setLoadViewAction() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  // Stops the system adding bar insets to the scroll view, so the header begins at y 0.
  setAutomaticallyAdjustsScrollViewInsets(false);

  scrollContainer_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, height - kTabBarHeight});
  scrollContainer_->setIdentifier("scrollContainer");
  scrollContainer_->setBackgroundColor(kit::Color::red());
  scrollContainer_->setShowsHorizontalScrollIndicator(false);
  scrollContainer_->setShowsVerticalScrollIndicator(false);
  // The content width comes from the view's frame while the scroll view uses the screen width;
  // these match only while the view fills the screen.
  scrollContainer_->setContentSize({view()->frame().width(), contentHeight(height)});
  view()->addSubview(scrollContainer_);

  // The panel starts where the header ends and takes the rest of the content height, so on short
  // screens it gets 519 minus the header.
  const double headerHeight = buildHeader(width);
  buildMenuPanel(width, headerHeight, contentHeight(height) - headerHeight);
}

double TabFourViewController::buildHeader(double width) {
  auto [header, imageHead] = AvatarHeader::build(width, kHeaderBlue, kit::ContentMode::AspectFill);
  scrollContainer_->addSubview(header);
  imageHead_ = std::move(imageHead);

  // In the header's coordinates: 11 points under the avatar image, across the whole width.
  labelName_ = std::make_shared<kit::Label>(kit::Rect{0, imageHead_->frame().maxY() + 11, width, 25});
  labelName_->setIdentifier("labelName");
  labelName_->setFont(kit::Font::system(13));
  labelName_->setBackgroundColor(kit::Color::clear());
  labelName_->setTextColor(kit::Color::white());
  labelName_->setTextAlignment(kit::TextAlignment::Center);
  labelName_->setNumberOfLines(1);
  header->addSubview(labelName_);
  return header->frame().height();
}

void TabFourViewController::buildMenuPanel(double width, double top, double height) {
  auto panel = std::make_shared<kit::View>(kit::Rect{0, top, width, height});
  panel->setBackgroundColor(kit::Color::rgb(236, 236, 236));
  scrollContainer_->addSubview(panel);
  // One button per title. The tag is the index into kMenuTitles and picks both the image
  // mine_menuN (N = tag + 1) and the screen opened in clickButtonMenu.
  for (int tag = 0; tag < static_cast<int>(std::size(kMenuTitles)); ++tag) addMenuButton(*panel, tag, width);

  // Placed from the panel's bottom, so both buttons stay low whatever the panel's height.
  // Log-out's 44 points end 30 points above the bottom, and about fills the last 31. A radius of
  // 22 on the 44-point height gives pill ends.
  buttonLogOut_ = plainButton({10, height - 74, width - 20, 44}, "退出当前账号", kit::Color::white(), 16);
  buttonLogOut_->setIdentifier("buttonLogOut");
  buttonLogOut_->setBackgroundColor(kit::Color::rgb(79, 188, 157));
  buttonLogOut_->setClipsToBounds(true);
  buttonLogOut_->layer().cornerRadius = 22;
  // self() needs the screen already owned by a shared_ptr. The weak capture lets a tap after the
  // screen is released do nothing.
  buttonLogOut_->addTarget(this, "clickButtonLogOut", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonLogOut();
  });
  panel->addSubview(buttonLogOut_);

  buttonAbout_ = plainButton({63, height - 31, width - 126, 31}, "关于柘禾游戏", kHeaderBlue, 12);
  buttonAbout_->setIdentifier("buttonAbout");
  buttonAbout_->setBackgroundColor(kit::Color::clear());
  buttonAbout_->addTarget(this, "clickButtonAbout", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonAbout();
  });
  panel->addSubview(buttonAbout_);
}

void TabFourViewController::addMenuButton(kit::View& panel, int tag, double width) {
  // On a 320-point width: buttons 45 wide and 60 high, gap (252 - 135) / 2 = 58.5. Columns start
  // at x 34, 137.5 and 241, so the last ends at 286, 34 from the right. Rows start at y 20 and 98.
  const int column = tag % 3;
  const int row = tag / 3;
  const double buttonWidth = width * 0.140625;
  const double buttonHeight = width * 0.1875;
  const double gap = ((width - 68) - 3 * buttonWidth) / 2;
  auto button = std::make_shared<ButtonMenu>(
      kit::Rect{34 + column * (gap + buttonWidth), 20 + row * (buttonHeight + 18), buttonWidth, buttonHeight});
  button->setBackgroundColor(kit::Color::clear());
  // The images are numbered from 1 while the tags start at 0.
  button->setImage(kit::Image::named("mine_menu" + std::to_string(tag + 1)));
  button->setTitle(std::string(kMenuTitles[tag]));
  button->setTitleColor(kit::Color::rgb(75, 76, 78));
  button->titleLabel()->setFont(kit::Font::system(14));
  button->titleLabel()->setTextAlignment(kit::TextAlignment::Center);
  button->setTag(tag);
  button->addTarget(this, "clickButtonMenu", [weak = std::weak_ptr(self())](kit::Control& sender) {
    if (auto screen = weak.lock()) screen->clickButtonMenu(static_cast<kit::Button&>(sender));
  });
  panel.addSubview(button);
}

void TabFourViewController::setRefleshDataAction() {
  // A tab controller of another type is left as it is.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(false);
  showUser();
}

void TabFourViewController::showUser() {
  const auto user = AppDelegateState::current()->userLogin();
  // Signed out, or with no nick name, the label is emptied. With no avatar the picture is cleared,
  // so the previous user's image does not stay.
  labelName_->setText(user ? user->nick_name.value_or("") : "");
  if (!user || !user->avatar) {
    imageHead_->setImage(nullptr);
    return;
  }
  const auto& avatar = *user->avatar;
  // Otherwise the picture loads from the address built from the avatar value.
  imageHead_->setImageUrl(avatarAddress(avatar));
}

void TabFourViewController::clickButtonMenu(const kit::Button& sender) {
  // The cases follow the order of kMenuTitles; keep both in step when the menu changes.
  switch (sender.tag()) {
    case 0:
      return push(std::make_shared<MyGamesViewController>());
    case 1:
      return push(std::make_shared<MyOrderViewController>(MyOrderViewController::kFromPersonalTab));
    case 2:
      return push(std::make_shared<PersonalDataViewController>());
    case 3:
      return push(std::make_shared<AccountSafeViewController>());
    case 4:
      return push(std::make_shared<PreferencesViewController>(PreferencesViewController::kNibName));
    case 5:
      return push(std::make_shared<HelpAndFeedbackViewController>());
    default:
      return;
  }
}

void TabFourViewController::push(std::shared_ptr<kit::ViewController> screen) {
  // Without a navigation controller the new screen is dropped.
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

// Sign-out is local: the server is not told, and "cartnum", "username" and the push tag stay as they were.
void TabFourViewController::clickButtonLogOut() {
  // Without a shared delegate the in-memory user stays set, though the stored session data and
  // cookies are still cleared below.
  if (auto delegate = AppDelegate::shared()) delegate->setUserLogin(std::nullopt);
  ICSessionHelper::userClearData();
  ICCookiesHelper::deleteCookies();
  // Back to the first tab so the personal tab is not left showing after sign-out.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController()))
    tabs->selectViewControllerAtIndex(0);
  kit::ProgressHud::shared().showSuccess("退出成功", true);
}

void TabFourViewController::clickButtonAbout() {
  push(std::make_shared<AboutViewController>());
}

}  // namespace shop
