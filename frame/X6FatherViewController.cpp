/*
 * Builds the common screen: viewDidLoad paints the background and bar, installs the default bar
 * buttons and a single-tap recognizer that ends editing, then posts setLoadViewAction to the main
 * loop; viewWillAppear posts setRefleshDataAction the same way. The screen is the recognizer's
 * delegate and turns taps away from text fields, table cell content and the listed screens. Bar
 * buttons and the tap hold the screen weakly, while posted tasks hold it until they run. The
 * static tab-bar helpers look an item up by index and treat a negative index as absent.
 */
#include "frame/X6FatherViewController.h"

#include <array>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "ui/ICImageHelper.h"

namespace shop {

namespace {

const kit::Color kBackground = kit::Color::rgb(210, 210, 210);
const kit::Color kThemeBar = kit::Color::rgb(60, 102, 183);
const kit::Color kBarButtonTitle = kit::Color::rgb(110, 185, 43);
constexpr double kBarButtonSide = 44;

// Screens whose rows and controls take every tap themselves.
constexpr std::array<std::string_view, 6> kScreensKeepingTaps = {
    "TabFiveViewController",     "LibraryViewController",       "MyMessageViewController",
    "GoodsDetailViewController", "BindingPackageViewContoller", "TabThreeViewController"};

}  // namespace

X6FatherViewController::X6FatherViewController() {
  // Every screen hides the tab bar once it is pushed onto a stack.
  setHidesBottomBarWhenPushed(true);
}

bool X6FatherViewController::isKindOfClass(std::string_view name) const {
  // Because className() is virtual, a subclass that only overrides className() matches its own
  // name here, but not the names of its intermediate bases.
  return name == className() || name == "X6FatherViewController";
}

void X6FatherViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  view()->setBackgroundColor(kBackground);
  // The title stays empty until a subclass sets one after this call.
  setNavTitleWithString("");
  setNavTitleAttributesWithTextColor(kit::Color::white(), kit::Font::system(16));
  // The bar's look applies only when the screen sits inside a navigation controller.
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kThemeBar));
    bar.setBarStyle(kit::NavigationBar::Style::Default);
  }
  // Every screen gets both default bar buttons; subclasses replace them after calling this.
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("navLeftImageIcon"), "");
  setNavRightDefaultItemWithImageIcon(kit::Image::named("navRightImageIcon"), "");

  auto tap = std::make_shared<kit::TapGestureRecognizer>();
  tap->setNumberOfTapsRequired(1);
  // Captured weakly, so the recognizer kept by the screen's view does not keep the screen alive.
  tap->addTarget(this, "setEndEdingAction", [weak = std::weak_ptr(self())](kit::GestureRecognizer&) {
    if (auto screen = weak.lock()) screen->setEndEdingAction();
  });
  tap->setDelegate(self());
  view()->addGestureRecognizer(tap);

  // Posted rather than called, so the subclass builds its view on a later turn, after viewDidLoad
  // and its caller return; the capture keeps the screen alive until then.
  kit::RunLoop::main()->post([screen = self()] { screen->setLoadViewAction(); });
}

void X6FatherViewController::viewWillAppear(bool animated) {
  kit::ViewController::viewWillAppear(animated);
  kit::RunLoop::main()->post([screen = self()] { screen->setRefleshDataAction(); });
}

bool X6FatherViewController::gestureRecognizer_shouldReceiveTouch(kit::GestureRecognizer&, const kit::Touch& touch) {
  // Returning false leaves the touch to the control, so taps in text fields and on table rows keep
  // working instead of only closing the keyboard.
  if (std::dynamic_pointer_cast<kit::TextField>(touch.view)) return false;
  if (touch.view && touch.view->kind() == "TableViewCellContentView") return false;
  for (auto name : kScreensKeepingTaps) {
    if (isKindOfClass(name)) return false;
  }
  return true;
}

void X6FatherViewController::setNavTitleWithString(const std::string& title) {
  navigationItem().setTitle(title);
}

void X6FatherViewController::setNavTitleAttributesWithTextColor(const kit::Color& color, const kit::Font& font) {
  if (auto navigation = navigationController()) navigation->navigationBar().setTitleTextAttributes({color, font});
}

std::shared_ptr<kit::Button> X6FatherViewController::barButton(const kit::Rect& frame,
                                                               std::shared_ptr<kit::Image> image,
                                                               const std::string& title,
                                                               void (X6FatherViewController::*action)()) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setTitle(title);
  button->setTitleColor(kBarButtonTitle);
  button->titleLabel()->setFont(kit::Font::system(14));
  button->titleLabel()->setNumberOfLines(0);
  button->setImage(std::move(image));
  // Calling through the member pointer dispatches virtually, so a subclass's setNavLeftAction or
  // setNavRightAction runs; nothing happens once the screen is gone.
  button->addTarget(this, "barAction", [weak = std::weak_ptr(self()), action](kit::Control&) {
    if (auto screen = weak.lock()) ((*screen).*action)();
  });
  return button;
}

void X6FatherViewController::setNavLeftDefaultItemWithImageIcon(std::shared_ptr<kit::Image> image,
                                                                const std::string& title) {
  auto button = barButton({0, 0, kBarButtonSide, kBarButtonSide}, std::move(image), title,
                          &X6FatherViewController::setNavLeftAction);
  button->setIdentifier("navLeftButton");
  button->setContentHorizontalAlignment(kit::HorizontalAlignment::Center);
  auto container = std::make_shared<kit::View>(kit::Rect{0, 0, kBarButtonSide, kBarButtonSide});
  container->addSubview(button);
  // The negative fixed space pulls the back button 15 points towards the bar's left edge.
  navigationItem().setLeftItems(
      {kit::BarButtonItem::fixedSpace(-15), kit::BarButtonItem::withCustomView(std::move(container))});
}

void X6FatherViewController::setNavRightDefaultItemWithImageIcon(std::shared_ptr<kit::Image> image,
                                                                 const std::string& title) {
  // Placed at the view's right edge, e.g. 320 - 44 = 276 on a view 320 points wide.
  const double x = view()->frame().width() - kBarButtonSide;
  auto button = barButton({x, 0, kBarButtonSide, kBarButtonSide}, std::move(image), title,
                          &X6FatherViewController::setNavRightAction);
  button->setIdentifier("navRightButton");
  const double titleWidth = button->titleLabel()->frame().width();
  // Moves the image right by the title's width, e.g. 30 points for a title 30 wide, so it sits
  // after the title.
  button->setImageEdgeInsets({0, titleWidth, 0, -titleWidth});
  button->setContentHorizontalAlignment(kit::HorizontalAlignment::Right);
  navigationItem().setRightItem(kit::BarButtonItem::withCustomView(std::move(button)));
}

void X6FatherViewController::setNavLeftItemWith(std::shared_ptr<kit::BarButtonItem> item) {
  navigationItem().setLeftItem(std::move(item));
}

void X6FatherViewController::setNavRightItemWith(std::shared_ptr<kit::BarButtonItem> item) {
  navigationItem().setRightItem(std::move(item));
}

void X6FatherViewController::setNavLeftItemsWithArray(kit::NavigationItem::Items items) {
  navigationItem().setLeftItems(std::move(items));
}

void X6FatherViewController::setNavRightItemsWithArray(kit::NavigationItem::Items items) {
  navigationItem().setRightItems(std::move(items));
}

void X6FatherViewController::setNavHidden(bool hidden) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(hidden, true);
}

void X6FatherViewController::setEndEdingAction() {
  view()->endEditing(true);
}

namespace {

kit::TabBarItem* tabBarItemAt(std::int64_t index, kit::TabBarController& tabbar) {
  // Negative indexes give null before the unsigned cast; any other index goes to tabBarItem, whose
  // null means there is no item there.
  return index < 0 ? nullptr : tabbar.tabBarItem(static_cast<std::size_t>(index));
}

}  // namespace

bool X6FatherViewController::setTabbarItemWith(const kit::TabBarItem&, std::int64_t index,
                                               kit::TabBarController& sourceTabbar) {
  return tabBarItemAt(index, sourceTabbar) != nullptr;
}

bool X6FatherViewController::setTabbarItemWithItemTitle(const std::string& itemTitle, const kit::Color& itemTitleColor,
                                                        const kit::Color& itemTitleColorSelected,
                                                        const kit::Font& itemTitleFont,
                                                        std::shared_ptr<kit::Image> itemImage,
                                                        std::shared_ptr<kit::Image> itemImageSelected,
                                                        std::int64_t index, kit::TabBarController& sourceTabbar) {
  auto* item = tabBarItemAt(index, sourceTabbar);
  if (!item) return false;
  item->title = itemTitle;
  item->normal = {itemTitleColor, itemTitleFont};
  item->selected = {itemTitleColorSelected, itemTitleFont};
  item->image = std::move(itemImage);
  item->selectedImage = std::move(itemImageSelected);
  item->rendering = kit::TabBarItem::Rendering::Original;
  return true;
}

}  // namespace shop
