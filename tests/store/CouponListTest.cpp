/*
 * Checks the signed-in coupon list. It has six fixed rows under a code field, and neither tapping
 * a row, pulling to refresh nor loading more sends a request or changes the row count. Each test
 * opens the screen through openCoupons. Pull and load-more show a blocking loading HUD for
 * kRefreshDelay. The tests step the fake clock by that delay and then check that the HUD and the
 * refresh controls are finished and that pageMain has moved.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TextField.h"
#include "store/MyConponViewCell.h"
#include "store/MyCouponHeaderView.h"
#include "store/MyCouponViewController.h"
#include "tests/support/SignedInStoreTest.h"

namespace shop::testing {
namespace {

class CouponList : public SignedInStoreTest {
 protected:
  std::shared_ptr<MyCouponViewController> openCoupons() {
    // The app is launched signed in before the request log is cleared, so only requests made by
    // the coupon screen are counted.
    launchSignedIn();
    server.clearRequests();
    return show(2, std::make_shared<MyCouponViewController>());
  }
};

TEST_F(CouponList, SixFixedRowsUnderACodeFieldAndNoRequest) {
  auto screen = openCoupons();
  const auto& table = screen->mainTable();
  EXPECT_EQ(screen->title(), "我的优惠券");
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  // The last row, index 5, has the same 74-point height as the first, which shows that the rows
  // are fixed.
  EXPECT_EQ(table->rectForRowAtIndexPath(kit::IndexPath::forRow(5, 0)).height(), 74);
  auto cell = std::dynamic_pointer_cast<MyConponViewCell>(table->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->buttonUse()->layer().borderColor, kit::Color::rgb(249, 145, 45));
  const auto& field = screen->headerView()->textConpon();
  // A 7-point left view, always shown, pads the code text away from the field's edge.
  EXPECT_EQ(field->leftView()->frame().width(), 7);
  EXPECT_EQ(field->leftViewMode(), kit::ViewMode::Always);

  ASSERT_TRUE(driver().tap(cell));
  // Tapping a row leaves no row selected and opens nothing.
  EXPECT_FALSE(table->indexPathForSelectedRow());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CouponList, PullAndLoadMoreShowLoadingForASecondAndChangeNoRow) {
  auto screen = openCoupons();
  const auto& table = screen->mainTable();
  ASSERT_TRUE(driver().pull(table));
  EXPECT_TRUE(driver().hud().isBlocking());
  EXPECT_EQ(driver().hud().text(), "加载中...");
  advance(MyCouponViewController::kRefreshDelay);
  EXPECT_FALSE(driver().hud().isVisible());
  EXPECT_FALSE(table->refreshHeader()->isRefreshing());
  // After a pull the page counter is 1. Load-more below moves it to 2 while the six rows stay as
  // they are.
  EXPECT_EQ(screen->pageMain(), 1);

  ASSERT_TRUE(driver().loadMore(table));
  advance(MyCouponViewController::kRefreshDelay);
  EXPECT_FALSE(table->refreshFooter()->isRefreshing());
  EXPECT_EQ(screen->pageMain(), 2);
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace shop::testing
