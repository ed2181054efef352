/*
 * Tests the home-page product tile loaded from its interface file: its outlets and styling, how
 * the list and sale prices become price and discount labels, and where those labels sit. It also
 * covers when the pre-sale badge shows, the cover URL the tile requests, and how cover taps reach
 * the block it was last given. Before each test the fixture registers the interface file and shows
 * a window, and each tile is loaded onto that window. fill lays the tile out right after setting
 * its contents, so frames can be read at once.
 */
#include "store/HomePageViewCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "services/models/Object_HomeGames.h"
#include "tests/support/AppTest.h"
#include "ui/ICLineLabel.h"

namespace shop::testing {
namespace {

using Text = std::optional<std::string>;

// Tiles on a window of their own, over the real image loader and the loopback server.
class HomePageTile : public AppTest {
 protected:
  // The interface file is registered here, before any test calls tile() to load it by name.
  void SetUp() override {
    AppTest::SetUp();
    HomePageViewCell::registerInterfaceFile();
    window_->makeKeyAndVisible();
  }

  std::shared_ptr<HomePageViewCell> tile() {
    auto cell = kit::Nib::loadFirst<HomePageViewCell>(HomePageViewCell::kNibName);
    window_->addSubview(cell);
    return cell;
  }

  void fill(HomePageViewCell& cell, const Text& oldPrice, const Text& newPrice, const std::string& presell = "0",
            HomePageViewCell::Block block = {}) {
    cell.setCellContentsWithImage(server.url("/cover.png"), oldPrice, newPrice, presell, std::move(block));
    cell.layoutIfNeeded();
  }

  std::shared_ptr<kit::Window> window_ = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
  // The driver taps through this window, so a tile must be added to it to receive taps.
  kit::testing::Driver finger_{window_};
};

TEST_F(HomePageTile, InterfaceFileGivesTheTileItsCoverAndReuseIdentifier) {
  auto cell = tile();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), "HomePageViewCell");
  ASSERT_NE(cell->imageGoods(), nullptr);
  EXPECT_EQ(cell->imageGoods()->identifier(), "imageGoods");
  EXPECT_EQ(cell->imageGoods()->contentMode(), kit::ContentMode::AspectFill);
  EXPECT_EQ(cell->layer().borderWidth, 0.5);
  EXPECT_EQ(cell->layer().borderColor, kit::Color::rgb(149, 149, 149));
  EXPECT_EQ(cell->labelPresell()->text(), "预售");
  EXPECT_EQ(cell->labelNewPrice()->font(), kit::Font::boldSystem(16));
  EXPECT_EQ(cell->labelNewPrice()->textColor(), kit::Color::rgb(234, 103, 68));
  EXPECT_EQ(cell->labelDiscount()->backgroundColor(), kit::Color::rgb(251, 147, 21));
  const std::vector<std::shared_ptr<kit::Label>> labels = {cell->labelNewPrice(), cell->labelOldPrice(),
                                                           cell->labelDiscount(), cell->labelPresell()};
  for (const auto& label : labels) {
    EXPECT_EQ(label->superview(), cell) << label->identifier() << " lies over the cover";
  }
}

TEST_F(HomePageTile, PricesAndDiscountFollowTheTexts) {
  struct Case {
    Text list;
    Text sale;
    std::string newText;
    std::string oldText;
    std::optional<std::string> discount;
  };
  // The discount is (list − sale) / list, truncated: 40 and 35 give 12.5, shown as 12%OFF. The old
  // price is blank when the two texts are identical, yet "100.00" against "100" still shows both
  // prices and 0%OFF. A list price of 0 hides the discount, and missing prices leave just the
  // currency sign.
  const Case cases[] = {
      {"100", "75", "¥75", "¥100", "25%OFF "},        {"40", "35", "¥35", "¥40", "12%OFF "},
      {"100.00", "100", "¥100", "¥100.00", "0%OFF "}, {"75", "75", "¥75", "", std::nullopt},
      {"0", "10", "¥10", "¥0", std::nullopt},         {std::nullopt, std::nullopt, "¥", "", std::nullopt},
  };
  auto cell = tile();
  for (const auto& [list, sale, newText, oldText, discount] : cases) {
    const auto label = list.value_or("(none)") + " / " + sale.value_or("(none)");
    fill(*cell, list, sale);
    EXPECT_EQ(cell->labelNewPrice()->text(), newText) << label;
    EXPECT_EQ(cell->labelOldPrice()->text(), oldText) << label;
    EXPECT_EQ(cell->labelOldPrice()->type(), 1) << label;
    EXPECT_EQ(cell->labelDiscount()->isHidden(), !discount) << label;
    EXPECT_EQ(cell->labelDiscount()->text(), discount.value_or("")) << label;
  }
}

TEST_F(HomePageTile, PricesSitBottomRightAndBadgesInTheCorners) {
  auto cell = tile();
  // On a 152.5 by 110 tile, the sale price ends 2 above the bottom (110 − 2 = 108) and 4 from the
  // right (152.5 − 4 = 148.5). The presell badge sits 4 from the left and ends 4 above the bottom
  // (94 + 12 = 106).
  cell->setFrame({0, 0, 152.5, 110});
  fill(*cell, "100", "75", "1");
  const auto& sale = cell->labelNewPrice()->frame();
  EXPECT_DOUBLE_EQ(sale.maxY(), 108);
  EXPECT_DOUBLE_EQ(sale.maxX(), 148.5);
  const auto& list = cell->labelOldPrice()->frame();
  EXPECT_DOUBLE_EQ(list.maxY(), sale.maxY());
  EXPECT_DOUBLE_EQ(list.maxX(), sale.x() - 4);
  const auto& discount = cell->labelDiscount()->frame();
  EXPECT_EQ(discount.origin, (kit::Point{0, 0}));
  EXPECT_DOUBLE_EQ(discount.height(), 12);
  EXPECT_EQ(cell->labelPresell()->frame(), kit::Rect(4, 94, 25, 12));
}

TEST_F(HomePageTile, PreSaleBadgeShowsForAnyFlagButZero) {
  auto cell = tile();
  // On the same tile, flag "1" shows the badge and a later fill with "0" hides it, so each fill
  // sets the badge afresh.
  fill(*cell, "1", "1", "1");
  EXPECT_FALSE(cell->labelPresell()->isHidden());
  fill(*cell, "1", "1", "0");
  EXPECT_TRUE(cell->labelPresell()->isHidden());
}

TEST_F(HomePageTile, GameRecordShowsPreSaleOnlyBeforeItsReleaseDate) {
  const auto now = clock->unixSeconds();
  struct Case {
    Text releaseDate;
    bool preSale;
  };
  // The release date must lie strictly after the clock's now. A date equal to now, an earlier one,
  // a missing one and non-numeric text all leave the badge hidden.
  const Case cases[] = {{std::to_string(now + 86400), true},
                        {std::to_string(now), false},
                        {std::to_string(now - 1), false},
                        {std::nullopt, false},
                        {"later", false}};
  auto cell = tile();
  for (const auto& [releaseDate, preSale] : cases) {
    Object_HomeGames game;
    game.list_price = "10";
    game.sale_price = "10";
    game.release_date = releaseDate;
    cell->setCellContentsWithGame(game, {});
    EXPECT_EQ(cell->labelPresell()->isHidden(), !preSale) << releaseDate.value_or("(none)");
  }
}

TEST_F(HomePageTile, CoverIsAskedForAtItsPixelWidthWithTheAddressEncoded) {
  auto cell = tile();
  // The path's space and non-ASCII characters are percent-encoded. A resize suffix asks for twice
  // the cover view's width: 145 points gives w/290, and the first request, made before any resize,
  // gives w/305.
  cell->setCellContentsWithImage(server.url("/covers/仙剑 奇侠.png"), "1", "1", "0", {});
  EXPECT_EQ(cell->imageGoods()->lastRequestedUrl(),
            server.url("/covers/%E4%BB%99%E5%89%91%20%E5%A5%87%E4%BE%A0.png?imageView2/2/w/305/q/85"));

  cell->imageGoods()->setFrame({0, 0, 145, 100});
  cell->setCellContentsWithImage(server.url("/covers/a.png?v=1"), "1", "1", "0", {});
  // The suffix is appended with a further "?" even when the address already carries a query.
  EXPECT_EQ(cell->imageGoods()->lastRequestedUrl(), server.url("/covers/a.png?v=1?imageView2/2/w/290/q/85"));
  // settle() lets the load run to its end, and the server has no reply scripted for this cover
  // path.
  settle();
  EXPECT_EQ(cell->imageGoods()->image(), nullptr) << "a cover that fails to load stays empty";
}

TEST_F(HomePageTile, TapOnTheCoverCallsTheLatestBlockOnceHoweverOftenFilled) {
  auto cell = tile();
  std::vector<std::string> calls;
  // Each fill is given a block; the third fill passes an empty one, which leaves the second block
  // in place. One tap then calls only that block, once, with 1.
  fill(*cell, "1", "1", "0", [&](int value) { calls.push_back("first " + std::to_string(value)); });
  fill(*cell, "1", "1", "0", [&](int value) { calls.push_back("second " + std::to_string(value)); });
  fill(*cell, "1", "1", "0");
  ASSERT_TRUE(finger_.tap(cell->imageGoods()));
  EXPECT_EQ(calls, std::vector<std::string>{"second 1"});
}

TEST_F(HomePageTile, TapWithoutABlockDoesNothing) {
  auto cell = tile();
  fill(*cell, "1", "1", "0");
  // With no block set, the tap must still land on the cover.
  EXPECT_TRUE(finger_.tap(cell->imageGoods()));
}

}  // namespace
}  // namespace shop::testing
