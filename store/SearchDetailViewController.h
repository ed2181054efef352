#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/SubpageViewController.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TextField.h"
#include "services/models/Object_SearchGames.h"
#include "store/ListPager.h"

namespace kit {
class CollectionView;
class Label;
}  // namespace kit

namespace shop {

// The games whose names match a search text, in the home grid's tiles: the first page at once, further pages
// appended by load-more, the count loaded so far above the grid. The field in the bar is the query: pressing
// return searches its text afresh, and a next page asks for the text it holds now.
class SearchDetailViewController : public SubpageViewController,
                                   public kit::CollectionViewDataSource,
                                   public kit::CollectionViewDelegate,
                                   public kit::TextFieldDelegate {
 public:
  // initWithSearchContent:
  explicit SearchDetailViewController(std::string searchContent);

  std::string className() const override { return "SearchDetailViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "SearchDetailViewController" || SubpageViewController::isKindOfClass(name);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void setNavRightAction() override {}
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  // The first page (the header's callback) and the next one (the footer's).
  void refreshData();
  void loadData();

  bool textFieldShouldReturn(kit::TextField& field) override;
  int numberOfSectionsInCollectionView(kit::CollectionView& collectionView) override;
  int collectionView_numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
  std::shared_ptr<kit::CollectionViewCell> collectionView_cellForItemAtIndexPath(
      kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;
  void collectionView_didSelectItemAtIndexPath(kit::CollectionView& collectionView,
                                               const kit::IndexPath& indexPath) override;

  const std::vector<Object_SearchGames>& arraySource() const { return arraySource_; }
  const std::shared_ptr<kit::CollectionView>& collectionMenu() const { return collectionMenu_; }
  const std::shared_ptr<kit::TextField>& fieldSearch() const { return fieldSearch_; }
  const std::shared_ptr<kit::Label>& labelTitle() const { return labelTitle_; }
  std::int32_t pageNum() const { return pager_.page(); }
  const std::string& strSearch() const { return strSearch_; }

 private:
  std::shared_ptr<SearchDetailViewController> self();
  void buildTitleView(double width);
  void showCount();
  std::size_t gamesArrived(const std::optional<kit::Json>& data, bool firstPage);

  std::vector<Object_SearchGames> arraySource_;
  std::shared_ptr<kit::CollectionView> collectionMenu_;
  std::shared_ptr<kit::TextField> fieldSearch_;
  std::shared_ptr<kit::Label> labelTitle_;
  std::string strSearch_;
  ListPager pager_;
  bool appeared_ = false;
};

}  // namespace shop
