/*
 * Shows the games matching a search text in the shared two-column product grid, with a label above
 * it counting the games loaded so far. setLoadViewAction builds the search field, the label and
 * the grid, and hands the grid to pager_. It then starts the header refresh, which calls
 * refreshData for the first page. The footer calls loadData for later pages. Each reply comes back
 * through gamesArrived, which fills arraySource_ for the grid's data source and reloads the grid.
 * Every request asks for whatever text the field holds at that moment, not the text the screen was
 * created with.
 */
#include "store/SearchDetailViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/core/Text.h"
#include "platform/device/Application.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "services/NetWorkHelper.h"
#include "store/ProductGrid.h"
#include "ui/NavigationBarLook.h"

namespace shop {

namespace {

// Used both for the count label's text and for its hairline border.
const kit::Color kCountColor = kit::Color::rgb(150, 163, 174);

}  // namespace

// The initial query is kept here only until setLoadViewAction copies it into the field.
SearchDetailViewController::SearchDetailViewController(std::string searchContent)
    : strSearch_(std::move(searchContent)) {}

// Works only once the controller is owned by a shared_ptr. The grid, the pager, the field delegate
// and the tiles all receive this pointer.
std::shared_ptr<SearchDetailViewController> SearchDetailViewController::self() {
  return std::static_pointer_cast<SearchDetailViewController>(shared_from_this());
}

void SearchDetailViewController::viewDidLoad() {
  SubpageViewController::viewDidLoad();
  // An empty right button, where other sub-screens have none.
  setNavRightDefaultItemWithImageIcon(nullptr, "");
}

void SearchDetailViewController::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  NavigationBarLook::makeOpaqueTheme(*this);
}

// Pairs with the hidden flag in buildTitleView: whichever runs second is the one that reveals the
// field.
void SearchDetailViewController::viewDidAppear(bool animated) {
  SubpageViewController::viewDidAppear(animated);
  appeared_ = true;
  if (fieldSearch_) fieldSearch_->setHidden(false);
}

void SearchDetailViewController::viewWillDisappear(bool animated) {
  SubpageViewController::viewWillDisappear(animated);
  // Puts back the translucent bar that viewWillAppear's opaque theme replaced, so the screen
  // underneath gets it back.
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(true);
}

void SearchDetailViewController::setLoadViewAction() {
  const double width = kit::Screen::main().bounds().width();
  const double height = kit::Screen::main().bounds().height();
  // The version string is read as a number, so "7.1.2" counts as 7.1 and passes.
  if (kit::text::doubleValue(kit::Application::shared()->systemVersion()) >= 7.0) {
    setAutomaticallyAdjustsScrollViewInsets(false);
  }
  // Must run before the text is set at the end of setLoadViewAction, because that step uses
  // fieldSearch_.
  buildTitleView(width);

  // 7 points of margin on each side of the screen width.
  labelTitle_ = std::make_shared<kit::Label>(kit::Rect{7, 7, width - 14, 20});
  labelTitle_->setIdentifier("labelTitle");
  labelTitle_->setFont(kit::Font::system(10));
  labelTitle_->setBackgroundColor(kit::Color::clear());
  labelTitle_->setTextColor(kCountColor);
  labelTitle_->setTextAlignment(kit::TextAlignment::Center);
  labelTitle_->setNumberOfLines(1);
  labelTitle_->layer().borderWidth = 0.5;
  labelTitle_->layer().borderColor = kCountColor;
  view()->addSubview(labelTitle_);

  // The grid starts 7 points below the label and leaves 64 points at the bottom. Example: the
  // label spans y 7 to 27, so on a 568-point-high screen the grid's top is 34 and its height is
  // 568 − 27 − 7 − 64 = 470.
  const double labelBottom = labelTitle_->frame().maxY();
  collectionMenu_ = ProductGrid::make({0, labelBottom + 7, width, height - labelBottom - 7 - 64}, 5, self(),
                                      &SearchDetailViewController::refreshData, &SearchDetailViewController::loadData);
  view()->addSubview(collectionMenu_);
  // Search never runs out: an empty page leaves load-more as it was.
  pager_.attach(*collectionMenu_, false,
                [this](const std::optional<kit::Json>& data, bool firstPage) { return gamesArrived(data, firstPage); });

  // The order matters: the field must hold the query before beginRefreshing, because the header's
  // refreshData reads the query from the field.
  arraySource_.clear();
  fieldSearch_->setText(strSearch_);
  collectionMenu_->refreshHeader()->beginRefreshing();
}

void SearchDetailViewController::buildTitleView(double width) {
  auto titleView = std::make_shared<kit::View>(kit::Rect{0, 0, width - 80, 22});
  titleView->setBackgroundColor(kit::Color::clear());
  navigationItem().setTitleView(titleView);

  fieldSearch_ = std::make_shared<kit::TextField>(kit::Rect{0, 0, width - 80, 22});
  fieldSearch_->setIdentifier("fieldSearch");
  fieldSearch_->setBackgroundColor(kit::Color::white());
  fieldSearch_->setPlaceholder("请输入游戏名称");
  fieldSearch_->setKeyboardType(kit::KeyboardType::Default);
  fieldSearch_->setClearButtonMode(kit::ViewMode::WhileEditing);
  fieldSearch_->setTextColor(kit::Color::black());
  fieldSearch_->setFont(kit::Font::system(13));
  fieldSearch_->setDelegate(self());
  fieldSearch_->setReturnKeyType(kit::ReturnKeyType::Search);
  titleView->addSubview(fieldSearch_);
  titleView->setAlpha(0.9);
  // Hidden until the screen has appeared, which may come before or after this build.
  fieldSearch_->setHidden(!appeared_);

  auto searchIcon = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 20, 12});
  searchIcon->setBackgroundColor(kit::Color::clear());
  searchIcon->setContentMode(kit::ContentMode::AspectFit);
  searchIcon->setImage(kit::Image::named("common_search"));
  fieldSearch_->setLeftView(std::move(searchIcon));
  fieldSearch_->setLeftViewMode(kit::ViewMode::Always);
}

void SearchDetailViewController::setRefleshDataAction() {
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

// firstPage sets the pager up for the first page before page() is read, so the number sent is that
// page's number.
void SearchDetailViewController::refreshData() {
  auto callbacks = pager_.firstPage(self());
  NetWorkHelper::shareInstance().searchGameWithQ(fieldSearch_->text(), std::to_string(pager_.page()),
                                                 std::move(callbacks));
}

// When the pager gives no callbacks, no request is made and the footer is left as the pager
// handles it.
void SearchDetailViewController::loadData() {
  if (auto callbacks = pager_.nextPage(self())) {
    NetWorkHelper::shareInstance().searchGameWithQ(fieldSearch_->text(), std::to_string(pager_.page()),
                                                   std::move(*callbacks));
  }
}

// A reply that is not a list yields zero games. On the first page that still clears the list, so
// the count falls to 0. The returned size tells the pager how many records arrived.
std::size_t SearchDetailViewController::gamesArrived(const std::optional<kit::Json>& data, bool firstPage) {
  auto games = ProductGrid::games<Object_SearchGames>(data);
  if (firstPage) arraySource_.clear();
  arraySource_.insert(arraySource_.end(), games.begin(), games.end());
  collectionMenu_->reloadData();
  showCount();
  return games.size();
}

// Counts what has been loaded so far, not a total from the server. Two pages of 10 games show 20.
void SearchDetailViewController::showCount() {
  labelTitle_->setText("搜索到相关游戏" + std::to_string(arraySource_.size()) + "款");
}

// The keyboard is dismissed first; the pager then restarts from the first page with the field's
// current text.
bool SearchDetailViewController::textFieldShouldReturn(kit::TextField& field) {
  field.resignFirstResponder();
  pager_.refreshAfresh([this] { refreshData(); });
  return true;
}

int SearchDetailViewController::numberOfSectionsInCollectionView(kit::CollectionView&) {
  return 1;
}

int SearchDetailViewController::collectionView_numberOfItemsInSection(kit::CollectionView&, int) {
  return static_cast<int>(arraySource_.size());
}

std::shared_ptr<kit::CollectionViewCell> SearchDetailViewController::collectionView_cellForItemAtIndexPath(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath) {
  // at() stays in range because the item count comes from arraySource_.size(). Tapping the tile's
  // cover opens the product page on this controller's stack, held weakly.
  return ProductGrid::cellForGame(collectionView, arraySource_.at(static_cast<std::size_t>(indexPath.item())), self());
}

// Left empty on purpose: the tile's own cover tap is what opens the product page.
void SearchDetailViewController::collectionView_didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath&) {}

}  // namespace shop
