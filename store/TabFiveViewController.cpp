/*
 * The news tab: a blue opaque bar, a table of kRows rows of NewsTableViewCell at kRowHeight, and
 * refreshing paging installed by PretendedPaging. No row content is set here, since cellForRow
 * ignores the index path. Selecting any row pushes a new NewsDetailViewController.
 */
#include "store/TabFiveViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/core/Log.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "store/NewsDetailViewController.h"
#include "store/NewsTableViewCell.h"
#include "ui/ClearTableView.h"
#include "ui/ICImageHelper.h"
#include "ui/ViewDescription.h"

namespace shop {

void TabFiveViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("资讯公告");
  // Passing null leaves the bar with no left or right item.
  setNavLeftItemWith(nullptr);
  setNavRightItemWith(nullptr);
  view()->setBackgroundColor(kit::Color::rgb(236, 236, 236));
}

void TabFiveViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    // The bar's background is an image made from one solid color, and the shadow image is cleared.
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::rgb(60, 102, 183)));
    bar.setShadowImage(nullptr);
  }
  setNavTitleAttributesWithTextColor(kit::Color::white(), kit::Font::system(16));
}

void TabFiveViewController::setLoadViewAction() {
  setAutomaticallyAdjustsScrollViewInsets(false);
  const auto [width, height] = kit::Screen::main().bounds().size;
  mainTable_ = ClearTableView::make({0, 0, width, height - 113}, self(), "mainTable");
  mainTable_->setRowHeight(kRowHeight);
  view()->addSubview(mainTable_);

  // paging_ keeps what install returns for the controller's lifetime.
  paging_ = PretendedPaging::install(mainTable_, kRefreshDelay);
}

void TabFiveViewController::setRefleshDataAction() {
  // Shows the tab bar again, which sub-screens such as the search screen hide.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(false);
}

int TabFiveViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return kRows;
}

double TabFiveViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> TabFiveViewController::tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                                           const kit::IndexPath&) {
  // Registration and loading happen only when the table has no cell to reuse, and this path runs
  // again each time the pool is empty.
  if (auto cell = tableView.dequeueReusableCell<NewsTableViewCell>(NewsTableViewCell::kNibName)) return cell;
  NewsTableViewCell::registerInterfaceFile();
  auto cell = kit::Nib::loadFirst<NewsTableViewCell>(NewsTableViewCell::kNibName);
  cell->setSelectionStyle(kit::CellSelectionStyle::Default);
  return cell;
}

void TabFiveViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) {
  // Deselected with animation, so the highlight fades as the detail page is pushed.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<NewsDetailViewController>(), true);
  }
  // Logs a description of the table on every selection.
  kit::Log::info(ViewDescription::of(tableView));
}

}  // namespace shop
