#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/X6FatherViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TextField.h"
#include "services/models/Object_HomeGames.h"
#include "store/ListPager.h"

namespace kit {
class Button;
class CollectionView;
class GestureRecognizer;
class ScrollView;
}  // namespace kit

namespace shop {

class ICPageControl;

// The home tab: the search field in the bar, the paged banner with its dots, four sorts and the product grid
// that pages with pull-to-refresh and load-more. Until the store data first loads, a full-screen button offers to
// try again. It also makes the cart badge that sits on the tab bar for the life of the process.
class TabOneViewController : public X6FatherViewController,
                             public kit::CollectionViewDataSource,
                             public kit::CollectionViewDelegate,
                             public kit::TextFieldDelegate {
 public:
  std::string className() const override { return "TabOneViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "TabOneViewController" || X6FatherViewController::isKindOfClass(name);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void setNavLeftAction() override {}
  void setNavRightAction() override {}
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  // Loads the store data (banners) and builds the sort bar anew; the refresh button's action.
  void refreshData();
  void clickButtonSort(const std::shared_ptr<kit::Button>& sender);
  void clickImageBanner(kit::GestureRecognizer& sender);
  // The grid's first page (the header's callback) and its next page (the footer's).
  void refreshGameList();
  void loadMoreGameList();

  bool textFieldShouldReturn(kit::TextField& field) override;
  void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
  int numberOfSectionsInCollectionView(kit::CollectionView& collectionView) override;
  int collectionView_numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
  std::shared_ptr<kit::CollectionViewCell> collectionView_cellForItemAtIndexPath(
      kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;
  void collectionView_didSelectItemAtIndexPath(kit::CollectionView& collectionView,
                                               const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::CollectionView>& collectionMenu() const { return collectionMenu_; }
  const std::shared_ptr<kit::TextField>& fieldSearch() const { return fieldSearch_; }
  const std::shared_ptr<kit::ScrollView>& scrollBanner() const { return scrollBanner_; }
  const std::shared_ptr<kit::ScrollView>& scrollSort() const { return scrollSort_; }
  const std::shared_ptr<ICPageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<kit::Button>& buttonRefresh() const { return buttonRefresh_; }
  const std::vector<kit::Json>& arrayImageBanner() const { return arrayImageBanner_; }
  const std::string& viewType() const { return viewType_; }
  const std::vector<Object_HomeGames>& arraySource() const { return arraySource_; }
  std::int32_t pageNum() const { return pager_.page(); }

 private:
  std::shared_ptr<TabOneViewController> self();
  void buildTitleView(double width);
  void buildCartBadge();
  void buildGrid(double width, double gridTop, double gridBottom);
  void buildSortButtons();
  std::vector<std::shared_ptr<kit::Button>> sortButtons() const;
  void storeDataArrived(const std::optional<kit::Json>& data);
  void showBanners(const kit::Json& entries);
  std::size_t gamesArrived(const std::optional<kit::Json>& data, bool firstPage);

  std::shared_ptr<kit::CollectionView> collectionMenu_;
  std::shared_ptr<kit::TextField> fieldSearch_;
  std::shared_ptr<kit::ScrollView> scrollBanner_;
  std::shared_ptr<kit::ScrollView> scrollSort_;
  std::shared_ptr<ICPageControl> pageControl_;
  std::shared_ptr<kit::Button> buttonRefresh_;
  std::vector<kit::Json> arrayImageBanner_;
  std::string viewType_;
  std::vector<Object_HomeGames> arraySource_;
  ListPager pager_;
};

}  // namespace shop
