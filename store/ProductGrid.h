#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ViewController.h"
#include "services/ICRuntimeHelper.h"
#include "store/HomePageViewCell.h"
#include "store/ShopLink.h"

namespace shop {

// What the home and search screens share: the two-column grid of product tiles with its pull-to-refresh header
// and load-more footer; a tile opens its product page.
class ProductGrid {
 public:
  // A grid whose source and delegate are the screen; both controls call the screen while it lives.
  template <class Screen>
  static std::shared_ptr<kit::CollectionView> make(const kit::Rect& frame, double topInset,
                                                   const std::shared_ptr<Screen>& screen, void (Screen::*refresh)(),
                                                   void (Screen::*loadMore)()) {
    auto grid = make(frame, topInset);
    grid->setDataSource(screen);
    grid->setDelegate(screen);
    grid->refreshHeader()->setRefreshingTarget(screen, refresh);
    grid->refreshFooter()->setRefreshingTarget(screen, loadMore);
    return grid;
  }

  // A tile for the product; a tap on its cover opens the product page on the opener's stack while it lives.
  template <class Game>
  static std::shared_ptr<kit::CollectionViewCell> cellForGame(kit::CollectionView& grid, const Game& game,
                                                              const std::shared_ptr<kit::ViewController>& opener) {
    auto cell = grid.dequeueReusableCell<HomePageViewCell>(HomePageViewCell::kNibName);
    if (!cell) return nullptr;
    cell->setCellContentsWithGame(game, [weak = std::weak_ptr(opener), gameId = game.id.value_or("")](int) {
      if (auto screen = weak.lock()) ShopLink::openGoodsDetail(*screen, gameId);
    });
    return cell;
  }

  // The records of a page; a reply that is no list holds none.
  template <class Game>
  static std::vector<Game> games(const std::optional<kit::Json>& data) {
    return ICRuntimeHelper::analysArrayData<Game>(data.value_or(kit::Json())).value_or(std::vector<Game>{});
  }

 private:
  static std::shared_ptr<kit::CollectionView> make(const kit::Rect& frame, double topInset);
};

}  // namespace shop
