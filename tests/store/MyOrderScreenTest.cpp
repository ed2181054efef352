/*
 * Tests the signed-in My Orders screen on tab 2. The screen asks page 1 of the all filter when it
 * first appears. The tests cover the layout of order rows, paging with load-more and pull,
 * failures, switching filters while a request is pending, row reuse, cancel, pay and the back
 * button. order() builds one order record, and replyOrders scripts one page of one filter. asked()
 * lists each request to /orders.json as its type and page, which is how the tests check what was
 * fetched. Held replies keep a request in flight while a test taps another filter or loads more.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "frame/X6FatherViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "store/ConfirmOrderViewController.h"
#include "store/MyOrderCellSubView.h"
#include "store/MyOrderTableViewCell.h"
#include "store/MyOrderViewController.h"
#include "tests/support/SignedInStoreTest.h"

namespace shop::testing {
namespace {

using Games = std::vector<std::pair<std::string, std::string>>;

// Every line item is tagged pc and every order shares one creation time. The subtotal is set apart
// from the line prices, so a test can produce a coupon amount by making them differ.
kit::Json order(int id, const std::string& state, const std::string& subtotal, const Games& games) {
  kit::Json lines = kit::Json::array();
  for (const auto& [name, price] : games) lines.push_back({{"name", name}, {"tag", "pc"}, {"price", price}});
  return {{"id", id},       {"subtotal", subtotal},       {"type", "Order"},
          {"state", state}, {"created_at", "1420070400"}, {"order_games", lines}};
}

class MyOrders : public SignedInStoreTest {
 protected:
  // Each reply answers only one type and page pair.
  void replyOrders(const std::string& type, const std::string& page, const std::vector<kit::Json>& orders) {
    server.on("GET", "/orders.json")
        .whereQuery("type", type)
        .whereQuery("page", page)
        .reply(successReply(kit::Json(orders)));
  }

  // By default the screen opens as if from the personal tab, on tab 2.
  std::shared_ptr<MyOrderViewController> openOrders(int fatherView = MyOrderViewController::kFromPersonalTab,
                                                    std::size_t tab = 2) {
    launchSignedIn();
    return show(tab, std::make_shared<MyOrderViewController>(fatherView));
  }

  std::shared_ptr<MyOrderTableViewCell> row(MyOrderViewController& screen, int index) {
    return std::dynamic_pointer_cast<MyOrderTableViewCell>(
        screen.tableMain()->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
  }

  std::vector<std::string> asked() {
    std::vector<std::string> pages;
    for (const auto& request : server.requestsTo("/orders.json")) {
      // Missing values become empty strings, so "all 1" means type all, page 1.
      pages.push_back(request.queryValue("type").value_or("") + " " + request.queryValue("page").value_or(""));
    }
    return pages;
  }

  std::vector<std::string> shownIds(MyOrderViewController& screen) {
    std::vector<std::string> ids;
    for (const auto& shown : screen.arraySource()) ids.push_back(shown.id.value_or(""));
    return ids;
  }
};

TEST_F(MyOrders, FirstAppearanceAsksPageOneOfAllWithAllMarked) {
  replyOrders("all", "1", {});
  auto screen = openOrders();

  EXPECT_EQ(asked(), std::vector<std::string>{"all 1"});
  EXPECT_EQ(screen->title(), "我的订单");
  EXPECT_TRUE(tabs()->isHide());
  // pageMain is the next page to ask for, so after page 1 has loaded it is 2.
  EXPECT_EQ(screen->pageMain(), 2);
  EXPECT_FALSE(screen->tableMain()->refreshHeader()->isRefreshing());
  EXPECT_EQ(screen->tableMain()->frame(), kit::Rect(0, 44, 320, 460));
  EXPECT_TRUE(screen->buttonAll()->isSelected());
  EXPECT_EQ(screen->buttonAll()->backgroundColor(), kit::Color::rgb(62, 104, 181));
  EXPECT_EQ(screen->buttonAll()->currentTitleColor(), kit::Color::white());
  for (const auto& other : {screen->buttonNoPay(), screen->buttonFinish()}) {
    EXPECT_FALSE(other->isSelected());
    EXPECT_EQ(other->backgroundColor(), kit::Color::rgb(236, 236, 236));
    EXPECT_EQ(other->currentTitleColor(), kit::Color::rgb(62, 104, 181));
  }
}

TEST_F(MyOrders, RowsShowGamesAmountsStateAndTheButtonsOfAnUnpaidOrder) {
  replyOrders("all", "1",
              {order(7, "in_checkout", "80", {{"甲", "50"}, {"乙", "40"}}), order(8, "completed", "30", {{"丙", "30"}}),
               order(9, "canceled", "0", {})});
  auto screen = openOrders();

  auto unpaid = row(*screen, 0);
  ASSERT_NE(unpaid, nullptr);
  // Row height grows with the line items: 192 with two lines and 126 with none. The difference,
  // 66, is the second line's bottom edge (36 + 30).
  EXPECT_EQ(unpaid->frame().height(), 192);
  EXPECT_EQ(unpaid->labelOrderID()->text(), "订单号:7");
  EXPECT_EQ(unpaid->labelStatus()->text(), "未付款");
  EXPECT_EQ(unpaid->labelStatus()->textColor(), kit::Color::rgb(149, 149, 149));
  EXPECT_EQ(unpaid->labelAllPrice()->text(), "商品金额:¥80");
  // The coupon is the sum of the line prices minus the subtotal: 50 + 40 − 80 = 10, shown as
  // -¥10.0. For the completed order, 30 − 30 gives -¥0. The goods amount shows the subtotal, 80,
  // not the 90 that the lines add up to.
  EXPECT_EQ(unpaid->labelCouponPrice()->text(), "优惠券:-¥10.0");
  EXPECT_EQ(unpaid->labelShouldPrice()->text(), "¥80");
  EXPECT_FALSE(unpaid->buttonPay()->isHidden());
  // Only the unpaid in_checkout order shows the pay and cancel buttons.
  EXPECT_FALSE(unpaid->buttonCancle()->isHidden());
  const auto& lines = unpaid->viewContainer()->subviews();
  ASSERT_EQ(lines.size(), 2u);
  auto second = std::dynamic_pointer_cast<MyOrderCellSubView>(lines[1]);
  EXPECT_EQ(second->frame(), kit::Rect(0, 36, 288, 30));
  EXPECT_EQ(second->labelName()->text(), "乙");
  EXPECT_EQ(second->labelPrice()->text(), "¥40");

  auto completed = row(*screen, 1);
  EXPECT_EQ(completed->labelStatus()->text(), "已完成");
  EXPECT_EQ(completed->labelCouponPrice()->text(), "优惠券:-¥0");
  EXPECT_TRUE(completed->buttonPay()->isHidden());
  EXPECT_TRUE(completed->buttonCancle()->isHidden());

  EXPECT_EQ(row(*screen, 2)->frame().height(), 126);
  EXPECT_EQ(row(*screen, 2)->labelStatus()->text(), "已取消");
}

TEST_F(MyOrders, PagesAppendUntilAnEmptyOneShowsNoMore) {
  replyOrders("all", "1", {order(1, "completed", "1", {{"a", "1"}})});
  replyOrders("all", "2", {order(2, "completed", "1", {{"b", "1"}})});
  replyOrders("all", "3", {});
  auto screen = openOrders();
  const auto& table = screen->tableMain();

  // Page 1 was loaded on opening, so the first load-more asks for page 2 and appends it.
  ASSERT_TRUE(driver().loadMore(table));
  settle();
  EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(screen->pageMain(), 3);
  ASSERT_TRUE(driver().loadMore(table));
  settle();
  // An empty page 3 marks the footer as having no more data, yet it still advances pageMain to 4
  // and leaves the rows unchanged.
  EXPECT_TRUE(table->refreshFooter()->hasNoMoreData());
  EXPECT_EQ(table->refreshFooter()->titleLabel()->text(), "没有更多了");
  EXPECT_EQ(screen->pageMain(), 4);
  EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"1", "2"}));

  // A pull asks for page 1 again, replaces the rows instead of appending, and clears the no-more
  // mark.
  ASSERT_TRUE(driver().pull(table));
  settle();
  EXPECT_FALSE(table->refreshFooter()->hasNoMoreData());
  EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"1"});
  EXPECT_EQ(asked(), (std::vector<std::string>{"all 1", "all 2", "all 3", "all 1"}));
}

TEST_F(MyOrders, FailedRequestShowsTheMessageAndKeepsRowsAndPage) {
  replyOrders("all", "1", {order(1, "completed", "1", {{"a", "1"}})});
  auto screen = openOrders();
  // This reply is scripted after opening and matches page 2 of any type, so only the load-more
  // fails.
  server.on("GET", "/orders.json").whereQuery("page", "2").reply(failReply("登录已失效"));
  ASSERT_TRUE(driver().loadMore(screen->tableMain()));
  settle();
  EXPECT_EQ(hudTexts().back(), "登录已失效");
  EXPECT_TRUE(driver().hud().isBlocking());
  EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"1"});
  // A failed page leaves pageMain at 2, so the next load-more asks for the same page again.
  EXPECT_EQ(screen->pageMain(), 2);
}

TEST_F(MyOrders, AnotherFilterDuringALoadAsksItsFirstPageAndDropsTheEarlierReply) {
  // hold keeps the reply to the all request back until release(), so that request stays pending
  // while the filter changes.
  auto late = server.on("GET", "/orders.json")
                  .whereQuery("type", "all")
                  .hold(successReply(kit::Json::array({order(1, "completed", "1", {})})));
  replyOrders("in_checkout", "1", {order(2, "in_checkout", "1", {})});
  launchSignedIn();
  // The screen is pushed directly, and the loop runs only until the held request has arrived.
  tabs()->selectViewControllerAtIndex(2);
  stack(2)->pushViewController(std::make_shared<MyOrderViewController>(), true);
  ASSERT_TRUE(driver().runUntil([&] { return late.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  auto screen = topScreen<MyOrderViewController>();
  ASSERT_NE(screen, nullptr);

  // The first request is still held, so the loop is run only until the new filter's rows arrive.
  ASSERT_TRUE(driver().tap("buttonTop1"));
  ASSERT_TRUE(driver().runUntil([&] { return !screen->arraySource().empty(); }));
  EXPECT_EQ(asked(), (std::vector<std::string>{"all 1", "in_checkout 1"}));
  EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"2"});
  EXPECT_TRUE(screen->buttonNoPay()->isSelected());

  // Releasing the all reply afterwards must not replace the in_checkout rows, change the filter or
  // leave the header refreshing.
  late.release();
  settle();
  EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"2"});
  EXPECT_EQ(screen->viewType(), "in_checkout");
  EXPECT_FALSE(screen->tableMain()->refreshHeader()->isRefreshing());
}

TEST_F(MyOrders, LoadMoreDuringAnotherFiltersFirstPageAsksNothingAndShowsThatPageOnce) {
  replyOrders("all", "1", {order(1, "completed", "1", {})});
  auto screen = openOrders();
  // Holds the in_checkout first page, so the load-more below arrives while that page is still
  // pending.
  auto unpaid = server.on("GET", "/orders.json")
                    .whereQuery("type", "in_checkout")
                    .whereQuery("page", "1")
                    .hold(successReply(kit::Json::array({order(2, "in_checkout", "1", {})})));
  replyOrders("in_checkout", "2", {order(3, "in_checkout", "1", {})});

  ASSERT_TRUE(driver().tap("buttonTop1"));
  ASSERT_TRUE(driver().runUntil([&] { return unpaid.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  // This load-more is ignored: no page 2 is asked. Once the first page lands, pageMain is 2 and
  // the footer is idle.
  ASSERT_TRUE(driver().loadMore(screen->tableMain()));
  unpaid.release();
  settle();
  EXPECT_EQ(asked(), (std::vector<std::string>{"all 1", "in_checkout 1"}));
  EXPECT_EQ(shownIds(*screen), std::vector<std::string>{"2"});
  EXPECT_EQ(screen->pageMain(), 2);
  EXPECT_FALSE(screen->tableMain()->refreshFooter()->isRefreshing());

  // A load-more after the first page has landed asks for in_checkout page 2 and appends order 3.
  ASSERT_TRUE(driver().loadMore(screen->tableMain()));
  settle();
  EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"2", "3"}));
}

TEST_F(MyOrders, AReusedRowShowsOnlyItsOwnOrder) {
  replyOrders("all", "1", {order(7, "in_checkout", "9", {{"甲", "5"}, {"乙", "4"}})});
  // buttonTop2 selects the completed filter. Its one order has state refunded and no lines, so a
  // row reused from the in_checkout order must clear its lines, status text and buttons.
  replyOrders("completed", "1", {order(8, "refunded", "0", {})});
  auto screen = openOrders();
  ASSERT_TRUE(driver().tap("buttonTop2"));
  settle();

  auto reused = row(*screen, 0);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->labelOrderID()->text(), "订单号:8");
  EXPECT_TRUE(reused->viewContainer()->subviews().empty());
  EXPECT_EQ(reused->labelStatus()->text(), "");
  EXPECT_TRUE(reused->buttonPay()->isHidden());
  EXPECT_TRUE(reused->buttonCancle()->isHidden());
}

TEST_F(MyOrders, CancelAsksAtOnceAndReloadsTheFirstPage) {
  replyOrders("all", "1", {order(7, "in_checkout", "9", {{"甲", "9"}})});
  server.on("POST", "/orders/7/cancel.json").reply(successReply());
  auto screen = openOrders();

  // Cancel sends the POST at once, with the session's authenticity token in the form. It shows a
  // cancelling HUD and then asks for page 1 of the current filter again.
  ASSERT_TRUE(driver().tap(row(*screen, 0)->buttonCancle()));
  settle();
  const auto sent = server.requestsTo("/orders/7/cancel.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("authenticity_token"), "secret-token-1");
  EXPECT_EQ(hudTexts().back(), "正在取消...");
  EXPECT_EQ(asked(), (std::vector<std::string>{"all 1", "all 1"}));
}

TEST_F(MyOrders, PayOpensConfirmationForThatOrder) {
  replyOrders("all", "1", {order(5, "completed", "1", {{"a", "1"}}), order(7, "in_checkout", "9", {{"甲", "9"}})});
  auto screen = openOrders();
  // Row 1 is the unpaid order 7, and pay opens the confirmation screen in unpaid-order mode with
  // just that id.
  ASSERT_TRUE(driver().tap(row(*screen, 1)->buttonPay()));
  settle();
  auto confirm = topScreen<ConfirmOrderViewController>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->arrayGamesID(), std::vector<std::string>{"7"});
  EXPECT_EQ(confirm->viewType(), ConfirmOrderViewController::kUnpaidOrder);
}

TEST_F(MyOrders, BackReturnsByHowTheScreenWasOpened) {
  replyOrders("all", "1", {});
  // A fatherView of 0 makes back pop tab 2's stack to its root.
  openOrders(0);
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(stack(2)->viewControllers().size(), 1u);

  // Opened from the buy-success page on another tab's stack: back shows the personal tab and leaves that stack at its
  // root.
  show(0, std::make_shared<X6FatherViewController>());
  show(0, std::make_shared<MyOrderViewController>(MyOrderViewController::kFromBuySuccess));
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(tabs()->selectedIndex(), 2u);
  EXPECT_EQ(stack(0)->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace shop::testing
