/*
 * Runs the my-games screen. It builds a two-column grid of covers under a pull-down header and
 * loads the owned games through that header. Each reply replaces the grid's data, and a tapped
 * cover pushes a product page. Replies reach the controller through weak pointers, so a reply that
 * comes after the controller is gone only dismisses the HUD.
 */
#include "store/MyGamesViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "services/ICRuntimeHelper.h"
#include "services/NetWorkHelper.h"
#include "store/GoodsDetailViewController.h"
#include "store/MyGamesViewCell.h"
#include "ui/ICImageHelper.h"
#include "ui/RequestHud.h"

namespace shop {

void MyGamesViewController::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    // Each time the screen appears, the bar gets a solid colour image, no shadow line and no
    // translucency.
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::rgb(60, 102, 183)));
    bar.setShadowImage(nullptr);
    bar.setTranslucent(false);
  }
}

void MyGamesViewController::setLoadViewAction() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  setAutomaticallyAdjustsScrollViewInsets(false);

  auto layout = std::make_shared<kit::FlowLayout>();
  layout->setSectionInset({.top = 5, .left = 10, .bottom = 0, .right = 10});
  // At width 320 a tile is (320 - 27) × 0.5 = 146.5 wide and 320 × 0.28125 = 90 tall. Two tiles
  // plus the 6-point spacing and the 10-point insets take 146.5 × 2 + 6 + 20 = 319 points, so two
  // tiles fit in each row.
  layout->setItemSize({(width - 27) * 0.5, width * 0.28125});
  layout->setMinimumInteritemSpacing(6);
  layout->setMinimumLineSpacing(5);

  collectionMenu_ = std::make_shared<kit::CollectionView>(kit::Rect{0, 0, width, height - 64}, std::move(layout));
  collectionMenu_->setIdentifier("collectionMenu");
  collectionMenu_->setDataSource(self());
  collectionMenu_->setDelegate(self());
  collectionMenu_->setBackgroundColor(kit::Color::clear());
  view()->addSubview(collectionMenu_);
  MyGamesViewCell::registerInterfaceFile();
  // Registering the builder and then the nib lets the collection view build tiles itself, and
  // cellForItemAtIndexPath relies on its dequeue returning a tile.
  collectionMenu_->registerNib(MyGamesViewCell::kNibName, MyGamesViewCell::kNibName);

  arraySource_.clear();
  auto header = std::make_shared<kit::RefreshHeader>();
  header->setRefreshingTarget(self(), &MyGamesViewController::loadGames);
  collectionMenu_->setRefreshHeader(header);
  // Starting the header's refresh runs loadGames through the refreshing target set above, so the
  // first load happens with the header spinning.
  header->beginRefreshing();
}

void MyGamesViewController::setRefleshDataAction() {
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

void MyGamesViewController::loadGames() {
  const std::weak_ptr weak = self();
  NetWorkHelper::shareInstance().getMyGamesWithStartFn(
      {.startFn = RequestHud::progress("正在加载..."),
       .endFn =
           [weak](const std::optional<kit::Bytes>&) {
             kit::ProgressHud::shared().dismiss();
             // The HUD is dismissed even when the controller is gone; the header is ended only
             // while the controller lives.
             if (auto screen = weak.lock()) screen->collectionMenu_->refreshHeader()->endRefreshing();
           },
       .successFn =
           [weak](const std::optional<kit::Json>& data, const kit::Json&) {
             if (auto screen = weak.lock()) screen->gamesLoaded(data);
           },
       .failureFn = RequestHud::showFailure()});
}

// A reply without a "games" list empties the grid.
void MyGamesViewController::gamesLoaded(const std::optional<kit::Json>& data) {
  const auto games = data && data->is_object() && data->contains("games") ? (*data)["games"] : kit::Json();
  // A games value that analysArrayData cannot turn into a list also empties the grid, replacing
  // whatever it showed before.
  arraySource_ = ICRuntimeHelper::analysArrayData<Object_MyGameList>(games).value_or(std::vector<Object_MyGameList>{});
  collectionMenu_->reloadData();
}

int MyGamesViewController::collectionView_numberOfItemsInSection(kit::CollectionView&, int) {
  return static_cast<int>(arraySource_.size());
}

std::shared_ptr<kit::CollectionViewCell> MyGamesViewController::collectionView_cellForItemAtIndexPath(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath) {
  auto cell = collectionView.dequeueReusableCell<MyGamesViewCell>(MyGamesViewCell::kNibName);
  // at throws for an item past the end of arraySource_, so the item count must come from this same
  // vector.
  const auto& game = arraySource_.at(static_cast<std::size_t>(indexPath.item()));
  cell->setCellContentsWithImage(game.productImage,
                                 [weak = std::weak_ptr(self()), gameId = game.gameId.value_or("")](int) {
                                   if (auto screen = weak.lock()) screen->openGame(gameId);
                                 });
  return cell;
}

void MyGamesViewController::openGame(const std::string& gameId) {
  auto detail = std::make_shared<GoodsDetailViewController>();
  detail->setGameId(gameId);
  // Without a navigation controller the product page is built but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(detail), true);
}

}  // namespace shop
