/*
 * Tests the signed-in My Games screen. Opening it fetches the owned games once, lays the covers
 * out two per row, and opens the product page when a cover is tapped. Pulling down replaces the
 * list, and a failed fetch shows the server's message while keeping what was shown. Each test
 * scripts /home/games.json before openGames, which registers the product page's interface files,
 * launches signed in and pushes the screen onto tab 2.
 */
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshHeader.h"
#include "store/GoodsDetailInterfaceFiles.h"
#include "store/GoodsDetailViewController.h"
#include "store/MyGamesViewCell.h"
#include "store/MyGamesViewController.h"
#include "tests/support/SignedInStoreTest.h"

namespace shop::testing {
namespace {

class MyGames : public SignedInStoreTest {
 protected:
  // A later call scripts a new reply for the same path, and the next pull receives that reply.
  void replyGames(const kit::Json& data) { server.on("GET", "/home/games.json").reply(successReply(data)); }

  // Covers come from the loopback server, so no image request outlives the test.
  kit::Json ownedGames(const std::vector<std::pair<std::string, std::string>>& games) {
    kit::Json list = kit::Json::array();
    for (const auto& [gameId, image] : games) {
      // gameIcon is left empty because the tests read only the productImage covers.
      list.push_back({{"gameId", gameId}, {"gameIcon", ""}, {"productImage", server.url("/covers/" + image)}});
    }
    return {{"games", list}};
  }

  std::shared_ptr<MyGamesViewController> openGames() {
    registerGoodsDetailInterfaceFiles();
    launchSignedIn();
    // The product page's interface files are registered first, since a cover tap pushes that page.
    return show(2, std::make_shared<MyGamesViewController>());
  }

  std::shared_ptr<MyGamesViewCell> tile(MyGamesViewController& screen, int index) {
    return std::dynamic_pointer_cast<MyGamesViewCell>(
        screen.collectionMenu()->cellForItemAtIndexPath(kit::IndexPath::forItem(index, 0)));
  }
};

TEST_F(MyGames, OpeningLoadsTheCoversAndATapOpensThatProduct) {
  replyGames(ownedGames({{"5", "my cover.png"}, {"6", "b.png"}}));
  auto screen = openGames();

  EXPECT_EQ(server.requestsTo("/home/games.json").size(), 1u);
  EXPECT_EQ(hudTexts().back(), "正在加载...");
  EXPECT_FALSE(driver().hud().isVisible());
  EXPECT_FALSE(screen->collectionMenu()->refreshHeader()->isRefreshing());
  EXPECT_EQ(screen->title(), "我的游戏");
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_FALSE(stack(2)->navigationBar().isTranslucent());
  EXPECT_EQ(screen->collectionMenu()->frame(), kit::Rect(0, 0, 320, 504));
  // Two columns fit in 320 points: 10 + 146.5 = 156.5, then a 7-point gap to 163.5, and 163.5 +
  // 146.5 = 310 leaves 10 on the right.
  EXPECT_EQ(screen->collectionMenu()->frameForItemAtIndexPath(kit::IndexPath::forItem(0, 0)),
            kit::Rect(10, 5, 146.5, 90));
  EXPECT_EQ(screen->collectionMenu()->frameForItemAtIndexPath(kit::IndexPath::forItem(1, 0)),
            kit::Rect(163.5, 5, 146.5, 90));

  auto first = tile(*screen, 0);
  ASSERT_NE(first, nullptr);
  // The space in the cover name is sent percent-encoded.
  EXPECT_EQ(first->imageGoods()->lastRequestedUrl(), server.url("/covers/my%20cover.png"));
  ASSERT_TRUE(driver().tap(first->imageGoods()));
  settle();
  auto product = topScreen<GoodsDetailViewController>();
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->gameId(), "5");
  EXPECT_EQ(stack(2)->viewControllers().size(), 3u) << "one product page for one tap";
}

TEST_F(MyGames, PullReplacesTheListAndAReplyWithoutGamesEmptiesIt) {
  replyGames(ownedGames({{"5", "a.png"}, {"6", "b.png"}}));
  auto screen = openGames();
  replyGames(ownedGames({{"9", "c.png"}}));
  ASSERT_TRUE(driver().pull(screen->collectionMenu()));
  settle();
  ASSERT_EQ(screen->arraySource().size(), 1u);
  EXPECT_EQ(screen->arraySource()[0].gameId, "9");

  // A reply without a games key counts as an empty list, not as a failure.
  replyGames(kit::Json::object());
  ASSERT_TRUE(driver().pull(screen->collectionMenu()));
  settle();
  EXPECT_TRUE(screen->arraySource().empty());
  EXPECT_EQ(screen->collectionMenu()->numberOfItemsInSection(0), 0);
}

TEST_F(MyGames, AFailureShowsTheMessageAndKeepsTheGrid) {
  replyGames(ownedGames({{"5", "a.png"}}));
  auto screen = openGames();
  server.on("GET", "/home/games.json").reply(failReply("请先登录"));
  ASSERT_TRUE(driver().pull(screen->collectionMenu()));
  settle();
  EXPECT_EQ(hudTexts().back(), "请先登录");
  // The failure HUD blocks input, unlike the loading HUD, which is gone once the first load ends.
  EXPECT_TRUE(driver().hud().isBlocking());
  EXPECT_EQ(screen->arraySource().size(), 1u);
}

}  // namespace
}  // namespace shop::testing
