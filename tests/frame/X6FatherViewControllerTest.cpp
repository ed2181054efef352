/*
 * Tests the base screen class that shop screens derive from. It queues load and refresh
 * operations, paints the navigation bar in the shop's look, builds default bar buttons that call
 * overridable actions, ends editing on background taps except on listed screens, and dresses tab
 * bar items. ProbeScreen overrides the four template operations to record the order in which they
 * run. The BaseScreen fixture launches the app and pushes screens onto the home tab's navigation
 * stack, then settles the run loop so that queued operations run.
 */
#include "frame/X6FatherViewController.h"

#include <gtest/gtest.h>

#include "account/MyMessageViewController.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CellContentView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "store/TabThreeViewController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

// Records the template operations as they run.
class ProbeScreen : public X6FatherViewController {
 public:
  std::string className() const override { return "ProbeScreen"; }
  void setNavLeftAction() override { events.push_back("left"); }
  void setNavRightAction() override { events.push_back("right"); }
  void setLoadViewAction() override { events.push_back("load"); }
  void setRefleshDataAction() override { events.push_back("refresh"); }

  std::vector<std::string> events;
};

class CartSubclass : public TabThreeViewController {
 public:
  // A subclass of the cart screen, used to check that subclasses of a listed screen keep every tap
  // and that isKindOfClass sees its bases.
  std::string className() const override { return "CartSubclass"; }
};

class BaseScreen : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
  }

  // Pushes the screen onto the home tab's stack and lets it come on show.
  void show(const std::shared_ptr<kit::ViewController>& screen) {
    homeStack()->pushViewController(screen, true);
    settle();
  }

  std::shared_ptr<kit::NavigationController> homeStack() {
    // The home tab's root is its navigation controller. If it were not, the cast would give null.
    return std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(0));
  }

  // A field on the screen, editing.
  std::shared_ptr<kit::TextField> editingField(kit::ViewController& screen) {
    // The field is added to the screen's view and then tapped, so that it begins editing.
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 100, 280, 30});
    screen.view()->addSubview(field);
    EXPECT_TRUE(driver().tap(field));
    EXPECT_TRUE(field->isEditing());
    return field;
  }
};

TEST_F(BaseScreen, LoadsOnceThenRefreshesOnEveryAppearanceEachOnALaterTurn) {
  auto probe = std::make_shared<ProbeScreen>();
  // Loading the view only queues the operations. They run on a later turn of the run loop.
  probe->view();
  EXPECT_TRUE(probe->events.empty()) << "queued, not run inside the load";
  show(probe);
  // Showing the screen runs load once and then refresh.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"load", "refresh"}));

  // Pushing another screen and popping back makes the probe reappear. That runs refresh again, but
  // not load.
  homeStack()->pushViewController(std::make_shared<ProbeScreen>(), true);
  settle();
  homeStack()->popViewController(true);
  settle();
  EXPECT_EQ(probe->events, (std::vector<std::string>{"load", "refresh", "refresh"}));
}

TEST_F(BaseScreen, PaintsTheShopLookAndHidesTheBottomBarWhenPushed) {
  auto probe = std::make_shared<ProbeScreen>();
  // This already holds before the view is loaded or shown.
  EXPECT_TRUE(probe->hidesBottomBarWhenPushed());
  show(probe);

  EXPECT_EQ(probe->view()->backgroundColor(), kit::Color::rgb(210, 210, 210));
  EXPECT_EQ(probe->title(), "");
  auto& bar = homeStack()->navigationBar();
  EXPECT_EQ(bar.titleTextAttributes().color, kit::Color::white());
  EXPECT_EQ(bar.titleTextAttributes().font, kit::Font::system(16));
  ASSERT_NE(bar.backgroundImage(), nullptr);
  // Only the first pixel of the bar's background image is checked.
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(bar.barStyle(), kit::NavigationBar::Style::Default);
}

TEST_F(BaseScreen, DefaultBarButtonsHaveTheirGeometryAndCallTheOperations) {
  auto probe = std::make_shared<ProbeScreen>();
  show(probe);

  // The left side holds a fixed space of width -15, then a 44 by 44 container that holds the 44 by
  // 44 image button.
  const auto& left = probe->navigationItem().leftItems();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0]->isFixedSpace());
  EXPECT_EQ(left[0]->width(), -15);
  const auto& container = left[1]->customView();
  EXPECT_EQ(container->frame().size, kit::Size(44, 44));
  auto leftButton = std::dynamic_pointer_cast<kit::Button>(container->subviews().at(0));
  ASSERT_NE(leftButton, nullptr);
  EXPECT_EQ(leftButton->frame(), kit::Rect(0, 0, 44, 44));
  EXPECT_EQ(leftButton->currentImage()->name(), "navLeftImageIcon");

  auto rightButton = std::dynamic_pointer_cast<kit::Button>(probe->navigationItem().rightItem()->customView());
  ASSERT_NE(rightButton, nullptr);
  EXPECT_EQ(rightButton->frame().size, kit::Size(44, 44));
  EXPECT_EQ(rightButton->currentImage()->name(), "navRightImageIcon");
  EXPECT_EQ(rightButton->imageView()->frame().maxX(), 44) << "an image without a title sits at the right edge";

  ASSERT_TRUE(driver().tap(leftButton));
  ASSERT_TRUE(driver().tap(rightButton));
  // The taps call the left and right actions after the load and refresh that showing the screen
  // ran.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"load", "refresh", "left", "right"}));
}

TEST_F(BaseScreen, RightButtonWithATitleMovesItsImageByTheTitlesWidth) {
  auto probe = std::make_shared<ProbeScreen>();
  show(probe);
  // Replacing the right button with one that has an image and a title.
  probe->setNavRightDefaultItemWithImageIcon(kit::Image::named("common_share"), "分享");
  auto button = std::dynamic_pointer_cast<kit::Button>(probe->navigationItem().rightItem()->customView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->currentTitle(), "分享");
  EXPECT_EQ(button->titleLabel()->textColor(), kit::Color::rgb(110, 185, 43));
  EXPECT_EQ(button->titleLabel()->font(), kit::Font::system(14));
  EXPECT_EQ(button->titleLabel()->numberOfLines(), 0);
  const double titleWidth = button->titleLabel()->frame().width();
  EXPECT_GT(titleWidth, 0);
  // The image is moved right by the title's width, with a left inset of titleWidth and a right
  // inset of -titleWidth, and the content is aligned to the right.
  EXPECT_EQ(button->imageEdgeInsets(), (kit::EdgeInsets{0, titleWidth, 0, -titleWidth}));
  EXPECT_EQ(button->contentHorizontalAlignment(), kit::HorizontalAlignment::Right);

  // Passing null removes the right item altogether.
  probe->setNavRightItemWith(nullptr);
  EXPECT_EQ(probe->navigationItem().rightItem(), nullptr);
}

TEST_F(BaseScreen, TapOnBackgroundEndsEditingButNotOnAFieldOrARow) {
  auto probe = std::make_shared<ProbeScreen>();
  show(probe);
  // A cell content view carrying that name stands for a table row. Taps on it leave editing alone.
  auto row = std::make_shared<kit::CellContentView>(kit::Rect{0, 300, 320, 44}, "TableViewCellContentView");
  probe->view()->addSubview(row);
  auto field = editingField(*probe);

  ASSERT_TRUE(driver().tap(row));
  EXPECT_TRUE(field->isEditing());
  ASSERT_TRUE(driver().tap(field));
  EXPECT_TRUE(field->isEditing());
  // Only a tap on the bare background ends editing.
  ASSERT_TRUE(driver().tap(probe->view()));
  EXPECT_FALSE(field->isEditing());
}

TEST_F(BaseScreen, ListedScreensAndTheirSubclassesKeepEveryTap) {
  replyCart();  // the cart loads its lines when it comes on show
  // The cart opened from goods detail, the message screen and a cart subclass all keep the editing
  // field editing when the background is tapped.
  for (const auto& screen : std::vector<std::shared_ptr<X6FatherViewController>>{
           std::make_shared<TabThreeViewController>(TabThreeViewController::kFromGoodsDetail),
           std::make_shared<MyMessageViewController>(), std::make_shared<CartSubclass>()}) {
    SCOPED_TRACE(screen->className());
    show(screen);
    auto field = editingField(*screen);
    ASSERT_TRUE(driver().tap(screen->view()));
    EXPECT_TRUE(field->isEditing());
    // Each screen is popped before the next one is shown, so every case starts from the home
    // stack.
    homeStack()->popViewController(true);
    settle();
  }
}

TEST_F(BaseScreen, KindOfClassAnswersForTheClassAndItsBases) {
  CartSubclass cart;
  // The check compares class names as strings, walking up to the base classes. An unrelated screen
  // answers false.
  EXPECT_TRUE(cart.isKindOfClass("CartSubclass"));
  EXPECT_TRUE(cart.isKindOfClass("TabThreeViewController"));
  EXPECT_TRUE(cart.isKindOfClass("X6FatherViewController"));
  EXPECT_FALSE(cart.isKindOfClass("MyMessageViewController"));
}

TEST(BaseScreenTabItems, TheClassLevelHelpersAnswerWhetherTheTabExistsAndDressOnlyAnExistingOne) {
  const auto frame = std::make_shared<kit::TabBarController>();
  auto& tabs = *frame;
  tabs.setViewControllers({std::make_shared<kit::ViewController>(), std::make_shared<kit::ViewController>()});
  // The result says whether the index names an existing tab. With two tabs, index 1 is true, while
  // 2 and -1 are false.
  EXPECT_TRUE(X6FatherViewController::setTabbarItemWith({}, 1, tabs));
  EXPECT_FALSE(X6FatherViewController::setTabbarItemWith({}, 2, tabs));
  EXPECT_FALSE(X6FatherViewController::setTabbarItemWith({}, -1, tabs));

  const auto red = kit::Color::rgb(255, 0, 0);
  const auto blue = kit::Color::rgb(0, 0, 255);
  const auto image = kit::Image::named("tabOne_Default");
  const auto selected = kit::Image::named("tabOne_select");
  // An out-of-range index is refused and changes nothing. Tab 1's title stays empty, as the last
  // line checks.
  EXPECT_FALSE(X6FatherViewController::setTabbarItemWithItemTitle("首页", red, blue, kit::Font::system(11), image,
                                                                  selected, 5, tabs));
  ASSERT_TRUE(X6FatherViewController::setTabbarItemWithItemTitle("首页", red, blue, kit::Font::system(11), image,
                                                                 selected, 0, tabs));
  const auto& item = *tabs.tabBarItem(0);
  EXPECT_EQ(item.title, "首页");
  EXPECT_EQ(item.normal.color, red);
  EXPECT_EQ(item.selected.color, blue);
  EXPECT_EQ(item.normal.font, kit::Font::system(11));
  EXPECT_EQ(item.selected.font, kit::Font::system(11));
  EXPECT_EQ(item.image, image);
  EXPECT_EQ(item.selectedImage, selected);
  // Both images are rendered in their original colours.
  EXPECT_EQ(item.rendering, kit::TabBarItem::Rendering::Original);
  EXPECT_EQ(tabs.tabBarItem(1)->title, "");
}

}  // namespace
}  // namespace shop::testing
