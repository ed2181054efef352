#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/SubpageViewController.h"
#include "platform/ui/CollectionView.h"
#include "services/models/Object_MyGameList.h"

namespace shop {

// My games: the covers of the games the signed-in user owns, loaded when the screen is built and on every
// pull-down; a tap on a cover opens that game's product page.
class MyGamesViewController : public SubpageViewController,
                              public kit::CollectionViewDataSource,
                              public kit::CollectionViewDelegate {
 public:
  MyGamesViewController() : SubpageViewController("我的游戏") {}

  std::string className() const override { return "MyGamesViewController"; }

  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  int collectionView_numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
  std::shared_ptr<kit::CollectionViewCell> collectionView_cellForItemAtIndexPath(
      kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;

  const std::vector<Object_MyGameList>& arraySource() const { return arraySource_; }
  const std::shared_ptr<kit::CollectionView>& collectionMenu() const { return collectionMenu_; }

 private:
  std::shared_ptr<MyGamesViewController> self() {
    return std::static_pointer_cast<MyGamesViewController>(shared_from_this());
  }
  void loadGames();
  void gamesLoaded(const std::optional<kit::Json>& data);
  // The product page: init, setGameId, push.
  void openGame(const std::string& gameId);

  std::vector<Object_MyGameList> arraySource_;
  std::shared_ptr<kit::CollectionView> collectionMenu_;
};

}  // namespace shop
