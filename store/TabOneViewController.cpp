/*
 * Builds and drives the home tab. setLoadViewAction stacks a shadow strip, the cart badge, a retry
 * button, the search title view, the banner scroller with its dots, the sort bar and the product
 * grid, and then calls refreshData. refreshData clears the state, rebuilds the four sort buttons
 * and requests the store data. On success, storeDataArrived lays out the banners and selects sort
 * 0, which restarts pager_ on the grid. Each page then lands in gamesArrived, which fills
 * arraySource_ for the collection view callbacks. viewType_ holds the sort that is sent with every
 * game-list request, and arrayImageBanner_ keeps the banner entries whose index matches each
 * banner image's tag.
 */
#include "store/TabOneViewController.h"

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/core/Text.h"
#include "platform/device/Application.h"
#include "platform/image/Image.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "services/LocalStoreKeys.h"
#include "services/NetWorkHelper.h"
#include "services/imageAddressAtWidth.h"
#include "store/ProductGrid.h"
#include "store/SearchDetailViewController.h"
#include "store/ShopLink.h"
#include "ui/CartBadge.h"
#include "ui/ICPageControl.h"
#include "ui/NavigationBarLook.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// Pairs the type string sent with the game-list request with the base name of that button's
// images.
struct Sort {
  const char* viewType;
  const char* image;
};
// Order matters: the array index is the button tag, and entry 0 is the default sort chosen on
// every refresh.
constexpr Sort kSorts[] = {
    {"latest", "homepage_sort1"}, {"rec", "homepage_sort2"}, {"onsale", "homepage_sort3"}, {"top", "homepage_sort4"}};

// The banner is 0.59375 of the screen width, so a 320-point screen gives a 190-point banner.
double bannerHeight() {
  return screenWidth() * 0.59375;
}

// Returns nullopt when the entry is not an object, lacks the key, or holds a non-string there.
// Callers rely on this instead of throwing on malformed JSON.
std::optional<std::string> textMember(const kit::Json& entry, const char* key) {
  if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) return std::nullopt;
  return entry[key].get<std::string>();
}

}  // namespace

// Requires that a shared_ptr already owns the controller; every callback below uses it to hold the
// screen weakly or strongly.
std::shared_ptr<TabOneViewController> TabOneViewController::self() {
  return std::static_pointer_cast<TabOneViewController>(shared_from_this());
}

void TabOneViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  // Blanks the title and both bar items; the search field in the title view replaces the title.
  setNavTitleWithString("");
  setNavLeftItemWith(nullptr);
  setNavRightItemWith(nullptr);
}

void TabOneViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  // Re-applied on every appearance, so the bar stays transparent after returning from screens that
  // changed it.
  NavigationBarLook::makeTransparent(*this);
}

void TabOneViewController::viewDidAppear(bool animated) {
  X6FatherViewController::viewDidAppear(animated);
  // Restores the title view's 0.9 alpha on every appearance, in case the bar changed it.
  if (const auto& titleView = navigationItem().titleView()) titleView->setAlpha(0.9);
}

void TabOneViewController::setLoadViewAction() {
  const double width = screenWidth();
  const double height = kit::Screen::main().bounds().height();
  // Parses the version string as a number, so "7.1" gives 7.1 and passes this check.
  if (kit::text::doubleValue(kit::Application::shared()->systemVersion()) >= 7.0) {
    setAutomaticallyAdjustsScrollViewInsets(false);
  }

  // The strip sits entirely above the view (y from -60 to -10), and its 50-point shadow offset
  // with a 25-point blur lets only the shadow fall into the top of the screen.
  auto shadow = std::make_shared<kit::View>(kit::Rect{0, -60, width, 50});
  shadow->setBackgroundColor(kit::Color::black());
  shadow->layer().shadowColor = kit::Color::black();
  shadow->layer().shadowOffset = {0, 50};
  shadow->layer().shadowOpacity = 0.7;
  shadow->layer().shadowRadius = 25;
  view()->addSubview(shadow);

  buildCartBadge();

  // Covers everything above the tab bar until the first successful store load removes it.
  buttonRefresh_ = std::make_shared<kit::Button>(kit::Rect{0, 0, width, height - kTabBarHeight});
  buttonRefresh_->setIdentifier("buttonRefresh");
  buttonRefresh_->setBackgroundColor(kit::Color::rgb(236, 236, 236));
  buttonRefresh_->setTitle("暂无数据,点击刷新");
  buttonRefresh_->setTitleColor(kit::Color::gray());
  // Captures the screen weakly so the button does not keep the controller alive.
  buttonRefresh_->addTarget(this, "refreshData", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->refreshData();
  });
  view()->addSubview(buttonRefresh_);

  buildTitleView(width);

  scrollBanner_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, bannerHeight()});
  scrollBanner_->setIdentifier("scrollBanner");
  scrollBanner_->setBackgroundColor(kit::Color::clear());
  scrollBanner_->setShowsHorizontalScrollIndicator(false);
  scrollBanner_->setShowsVerticalScrollIndicator(false);
  scrollBanner_->setPagingEnabled(true);
  scrollBanner_->setDelegate(self());
  // Until banners arrive the content is exactly one view wide, so nothing scrolls; showBanners
  // widens it.
  scrollBanner_->setContentSize({view()->frame().width(), bannerHeight()});
  view()->addSubview(scrollBanner_);

  // The dots sit 16 points above the banner's bottom edge; showBanners later resizes and centres
  // them.
  pageControl_ = std::make_shared<ICPageControl>(kit::Rect{0, bannerHeight() - 16, width, 8}, kit::Color::white(),
                                                 kit::Color::rgb(125, 148, 170));
  pageControl_->setIdentifier("pageControl");
  pageControl_->setDotRadius(4);
  pageControl_->setBackgroundColor(kit::Color::clear());
  view()->addSubview(pageControl_);

  const auto& banner = scrollBanner_->frame();
  // The sort bar starts right under the banner and is 0.15625 of the width tall, 50 points on a
  // 320-point screen.
  scrollSort_ = std::make_shared<kit::ScrollView>(kit::Rect{0, banner.y() + banner.height(), width, width * 0.15625});
  scrollSort_->setIdentifier("scrollSort");
  scrollSort_->setBackgroundColor(kit::Color::clear());
  scrollSort_->setShowsHorizontalScrollIndicator(false);
  scrollSort_->setShowsVerticalScrollIndicator(false);
  view()->addSubview(scrollSort_);

  // The grid starts 7 points above the sort bar's bottom and ends at the tab bar. buildGrid sends
  // it to the back, so the overlap stays under the sort bar.
  buildGrid(width, scrollSort_->frame().maxY() - 7, height - kTabBarHeight);
  // Done after every other subview is added, so the shadow is drawn over all of them.
  view()->bringSubviewToFront(shadow);
  // Must come last, because refreshData needs scrollSort_ and buttonRefresh_ to exist.
  refreshData();
}

// Replaces the app delegate's red-dot label every time this runs.
void TabOneViewController::buildCartBadge() {
  auto delegate = AppDelegate::shared();
  delegate->setLabelRedDot(std::make_shared<kit::Label>());
  const auto& badge = delegate->labelRedDot();
  badge->setIdentifier("labelRedDot");
  // The badge's x is 3/8 of the width plus 4, so 124 on a 320-point screen.
  badge->setFrame({screenWidth() * 3 / 8 + 4, 3, 15, 15});
  badge->setBackgroundColor(kit::Color::rgb(246, 66, 43));
  badge->setTextColor(kit::Color::white());
  badge->setFont(kit::Font::system(9));
  badge->setTextAlignment(kit::TextAlignment::Center);
  badge->layer().cornerRadius = badge->frame().height() / 2;
  badge->setClipsToBounds(true);
  // The badge is only attached when the tab controller is an ICTabBarController.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) {
    tabs->tabBarView()->addSubview(badge);
  }
  CartBadge::showCount(*badge);
}

void TabOneViewController::buildTitleView(double width) {
  auto titleView = std::make_shared<kit::View>(kit::Rect{0, 0, width - 80, 22});
  titleView->setBackgroundColor(kit::Color::clear());
  navigationItem().setTitleView(titleView);

  // Offset 20 points left inside the title view. It stays hidden until storeDataArrived reveals
  // it.
  fieldSearch_ = std::make_shared<kit::TextField>(kit::Rect{-20, 0, width - 80, width * 0.078125});
  fieldSearch_->setIdentifier("fieldSearch");
  fieldSearch_->setBackgroundColor(kit::Color::rgb(231, 232, 232));
  fieldSearch_->setPlaceholder("请输入游戏名称");
  fieldSearch_->setPlaceholderColor(kit::Color::black());
  fieldSearch_->setTextColor(kit::Color::black());
  fieldSearch_->setFont(kit::Font::system(16));
  fieldSearch_->setKeyboardType(kit::KeyboardType::Default);
  fieldSearch_->setReturnKeyType(kit::ReturnKeyType::Search);
  fieldSearch_->setDelegate(self());
  fieldSearch_->setHidden(true);

  auto searchIcon = std::make_shared<kit::ImageView>(kit::Rect{0, 4, width * 0.078125, width * 0.053125});
  searchIcon->setBackgroundColor(kit::Color::clear());
  searchIcon->setContentMode(kit::ContentMode::AspectFit);
  searchIcon->setImage(kit::Image::named("homepage_search"));
  fieldSearch_->setRightView(std::move(searchIcon));
  fieldSearch_->setRightViewMode(kit::ViewMode::Always);
  fieldSearch_->setLeftView(std::make_shared<kit::View>(kit::Rect{0, 0, 7, 1}));
  fieldSearch_->setLeftViewMode(kit::ViewMode::Always);
  titleView->addSubview(fieldSearch_);
  titleView->setAlpha(0.9);
}

void TabOneViewController::buildGrid(double width, double gridTop, double gridBottom) {
  // Hands the grid the two member functions it calls for pull-to-refresh and load-more.
  collectionMenu_ = ProductGrid::make({0, gridTop, width, gridBottom - gridTop}, 12, self(),
                                      &TabOneViewController::refreshGameList, &TabOneViewController::loadMoreGameList);
  // pager_ routes each page of results to gamesArrived and tells it whether the page is the first.
  pager_.attach(*collectionMenu_, true,
                [this](const std::optional<kit::Json>& data, bool firstPage) { return gamesArrived(data, firstPage); });
  // Dismisses the shared HUD whenever a paging request ends.
  pager_.setOnEnd([] { kit::ProgressHud::shared().dismiss(); });
  view()->addSubview(collectionMenu_);
  // Sent behind the banner and sort bar, which it partly overlaps.
  view()->sendSubviewToBack(collectionMenu_);
}

void TabOneViewController::setRefleshDataAction() {
  // Makes sure the tab bar is shown whenever this tab refreshes.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(false);
}

void TabOneViewController::refreshData() {
  // The retry button exists only until the first successful load; before that it is brought back
  // on top for each retry.
  if (buttonRefresh_) view()->bringSubviewToFront(buttonRefresh_);
  arraySource_.clear();
  arrayImageBanner_.clear();
  // Resets to the first sort, so the grid restarts on that sort after every refresh.
  viewType_ = kSorts[0].viewType;
  buildSortButtons();
  NetWorkHelper::shareInstance().getHomepageDataWithStartFn({
      .startFn = RequestHud::progress("正在加载"),
      .endFn = RequestHud::dismiss(),
      .successFn = [screen = self()](const std::optional<kit::Json>& data,
                                     const kit::Json&) { screen->storeDataArrived(data); },
      .failureFn = RequestHud::showFailure(),
  });
}

void TabOneViewController::buildSortButtons() {
  // Removes the previous buttons first, so repeated refreshes do not stack duplicates.
  for (const auto& button : sortButtons()) button->removeFromSuperview();
  const double width = screenWidth();
  const double height = scrollSort_->frame().height();
  for (int i = 0; i < 4; ++i) {
    // Each button is a quarter of the width plus one point, so neighbours overlap by a point.
    auto button = std::make_shared<kit::Button>(kit::Rect{i * width / 4, 0, width / 4 + 1, height});
    button->setBackgroundImage(kit::Image::named(std::string(kSorts[i].image) + "_select"), kit::ControlState::Normal);
    button->setBackgroundImage(kit::Image::named(kSorts[i].image), kit::ControlState::Selected);
    button->addTarget(this, "clickButtonSort", [weak = std::weak_ptr(self())](kit::Control& sender) {
      if (auto screen = weak.lock()) {
        screen->clickButtonSort(std::static_pointer_cast<kit::Button>(sender.shared_from_this()));
      }
    });
    // The tag is the index into kSorts that clickButtonSort reads back.
    button->setTag(i);
    button->setBackgroundColor(kit::Color::clear());
    scrollSort_->addSubview(button);
  }
  // The content is exactly the screen width, so the sort bar never scrolls.
  scrollSort_->setContentSize({4 * width / 4, height});
}

std::vector<std::shared_ptr<kit::Button>> TabOneViewController::sortButtons() const {
  std::vector<std::shared_ptr<kit::Button>> buttons;
  // Any Button among scrollSort_'s children counts as a sort button.
  for (const auto& child : scrollSort_->subviews()) {
    if (auto button = std::dynamic_pointer_cast<kit::Button>(child)) buttons.push_back(std::move(button));
  }
  return buttons;
}

void TabOneViewController::storeDataArrived(const std::optional<kit::Json>& data) {
  // Banners are laid out only when focus_recs is an array; otherwise the banner area stays empty.
  if (data && data->is_object() && data->contains("focus_recs") && (*data)["focus_recs"].is_array()) {
    showBanners((*data)["focus_recs"]);
  }
  // Selecting the tag-0 button starts the first grid load.
  for (const auto& button : sortButtons()) {
    if (button->tag() == 0) {
      clickButtonSort(button);
      break;
    }
  }
  // Runs even when data is empty, so any successful response reveals the search field and drops
  // the retry button for good.
  fieldSearch_->setHidden(false);
  if (buttonRefresh_) {
    buttonRefresh_->setHidden(true);
    buttonRefresh_->removeFromSuperview();
    buttonRefresh_.reset();
  }
}

void TabOneViewController::showBanners(const kit::Json& entries) {
  // Iterates over a copy because removeFromSuperview changes the subview list. Only image views
  // are removed.
  for (const auto& child : std::vector(scrollBanner_->subviews())) {
    if (std::dynamic_pointer_cast<kit::ImageView>(child)) child->removeFromSuperview();
  }
  // refreshData clears this first, so banner i's tag is also its index here.
  arrayImageBanner_.insert(arrayImageBanner_.end(), entries.begin(), entries.end());
  const double width = screenWidth();
  const double height = bannerHeight();
  const int count = static_cast<int>(entries.size());
  for (int i = 0; i < count; ++i) {
    auto image = std::make_shared<kit::ImageView>(kit::Rect{i * width, 0, width, height});
    image->setBackgroundColor(kit::Color::clear());
    image->setContentMode(kit::ContentMode::AspectFill);
    image->setClipsToBounds(true);
    image->setTag(i);
    image->setUserInteractionEnabled(true);
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    tap->addTarget(this, "clickImageBanner", [weak = std::weak_ptr(self())](kit::GestureRecognizer& sender) {
      if (auto screen = weak.lock()) screen->clickImageBanner(sender);
    });
    image->addGestureRecognizer(tap);
    // Asks for an image as wide in pixels as the screen (points times scale). A missing "img"
    // member passes an empty string.
    image->setImageUrl(
        imageAddressAtWidth(textMember(entries[i], "img").value_or(""), width * kit::Screen::main().scale()));
    scrollBanner_->addSubview(image);
  }
  scrollBanner_->setContentSize({width * count, height});
  view()->bringSubviewToFront(pageControl_);
  const auto& dots = pageControl_->frame();
  // Sixteen points per dot plus 8, so three banners give a 56-point control centred at x 132 on a
  // 320-point screen.
  const double dotsWidth = 8 + 16.0 * count;
  pageControl_->setFrame({(width - dotsWidth) / 2, dots.y(), dotsWidth, dots.height()});
  pageControl_->setPageNum(count);
  pageControl_->setCurrentPage(0);
}

void TabOneViewController::clickButtonSort(const std::shared_ptr<kit::Button>& sender) {
  for (const auto& button : sortButtons()) button->setSelected(false);
  sender->setSelected(true);
  // An out-of-range tag leaves viewType_ unchanged but still reloads the grid.
  if (sender->tag() >= 0 && sender->tag() < 4) viewType_ = kSorts[sender->tag()].viewType;
  // Restarts paging from the first page under the chosen sort.
  pager_.refreshAfresh([this] { refreshGameList(); });
}

void TabOneViewController::refreshGameList() {
  // firstPage prepares pager_ and its callbacks before page() is read for the request.
  auto callbacks = pager_.firstPage(self());
  NetWorkHelper::shareInstance().getGameListWithType(viewType_, std::to_string(pager_.page()), std::move(callbacks));
}

void TabOneViewController::loadMoreGameList() {
  // When nextPage yields no callbacks, no request is sent.
  if (auto callbacks = pager_.nextPage(self())) {
    NetWorkHelper::shareInstance().getGameListWithType(viewType_, std::to_string(pager_.page()), std::move(*callbacks));
  }
}

std::size_t TabOneViewController::gamesArrived(const std::optional<kit::Json>& data, bool firstPage) {
  auto games = ProductGrid::games<Object_HomeGames>(data);
  // A first page replaces the list, and later pages append. The returned count goes back to
  // pager_.
  if (firstPage) arraySource_.clear();
  arraySource_.insert(arraySource_.end(), games.begin(), games.end());
  collectionMenu_->reloadData();
  return games.size();
}

void TabOneViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
  if (&scrollView != scrollBanner_.get()) return;
  // The page is the offset divided by the screen width, truncated, so an offset of 640 on a
  // 320-point screen gives dot 2.
  pageControl_->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / screenWidth()));
}

void TabOneViewController::clickImageBanner(kit::GestureRecognizer& sender) {
  const auto image = sender.view();
  // Ignores taps whose tag falls outside the stored banner entries.
  if (!image || image->tag() < 0 || static_cast<std::size_t>(image->tag()) >= arrayImageBanner_.size()) return;
  const auto url = textMember(arrayImageBanner_[image->tag()], "url");
  // A banner without a string "url" does nothing when tapped.
  if (url) ShopLink::openLink(*this, *url);
}

bool TabOneViewController::textFieldShouldReturn(kit::TextField& field) {
  field.resignFirstResponder();
  if (auto navigation = navigationController()) {
    // Pushes the search screen with whatever text the field holds, including empty text.
    navigation->pushViewController(std::make_shared<SearchDetailViewController>(field.text()), true);
  }
  return true;
}

int TabOneViewController::numberOfSectionsInCollectionView(kit::CollectionView&) {
  return 1;
}

int TabOneViewController::collectionView_numberOfItemsInSection(kit::CollectionView&, int) {
  return static_cast<int>(arraySource_.size());
}

std::shared_ptr<kit::CollectionViewCell> TabOneViewController::collectionView_cellForItemAtIndexPath(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath) {
  // at() throws if the grid asks for an item beyond arraySource_.
  return ProductGrid::cellForGame(collectionView, arraySource_.at(static_cast<std::size_t>(indexPath.item())), self());
}

void TabOneViewController::collectionView_didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath&) {}

}  // namespace shop
