/*
 * Drives the purchase-success screen inside a launched, signed-in app. The fixture pushes a
 * placeholder screen and then the page onto the home tab's navigation stack, hands the page a JSON
 * source model, and reads back its rows, layout and where its buttons lead. Each row is flattened
 * to its title text plus a " ___" marker while its separator line is visible, so a whole table
 * compares as one string vector.
 */
#include <gtest/gtest.h>

#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "store/BuySuccessCell.h"
#include "store/BuySuccessViewController.h"
#include "store/MyOrderViewController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

class BuySuccess : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    signInStoredUser();
    launch();
    // Moves the test clock past launch before any test opens a page.
    advance(5);
  }

  // Pushed onto the home tab's stack above another screen, as the confirmation screen pushes it.
  std::shared_ptr<BuySuccessViewController> open(const kit::Json& sourceModel) {
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(0));
    // The placeholder sits between the root and the page, so a single pop would leave two screens;
    // leaving exactly one proves the page returned to the root.
    navigation->pushViewController(std::make_shared<X6FatherViewController>(), false);
    auto page = std::make_shared<BuySuccessViewController>();
    page->setSourceModel(sourceModel);
    navigation->pushViewController(page, true);
    // Waits out the animated push so the table has laid out its visible cells before rows() reads
    // them.
    settle();
    advance(1);
    return page;
  }

  // Reads only the visible cells and assumes each one is a BuySuccessCell.
  static std::vector<std::string> rows(const BuySuccessViewController& page) {
    std::vector<std::string> texts;
    for (const auto& cell : page.tableMain()->visibleCells()) {
      const auto row = std::dynamic_pointer_cast<BuySuccessCell>(cell);
      texts.push_back(row->labelTitle()->text() + (row->viewLine()->isHidden() ? "" : " ___"));
    }
    return texts;
  }
};

// The table runs from y 5 to 504 (5+499), and the footer of height 131 ends at the same 504; the
// two buttons inside it are 54 apart, which is 44 of height plus a gap of 10.
TEST_F(BuySuccess, ListsTheOrderNumberAmountAndPaymentMethod) {
  auto page = open({{"completed", true}, {"id", 7}, {"subtotal", 90}, {"payment_method", "微信支付"}});
  EXPECT_EQ(page->title(), "购买成功");
  EXPECT_EQ(page->navigationItem().rightItem(), nullptr);
  EXPECT_EQ(rows(*page), (std::vector<std::string>{"订单号:7 ___", "订单金额:¥90 ___", "支付方式:微信支付"}));
  EXPECT_EQ(page->tableMain()->frame(), kit::Rect(0, 5, 320, 499));
  EXPECT_EQ(page->footerView()->frame(), kit::Rect(0, 373, 320, 131));
  EXPECT_EQ(driver().find("我的订单")->frame(), kit::Rect(10, 0, 306, 44));
  EXPECT_EQ(driver().find("继续购物")->frame(), kit::Rect(10, 54, 306, 44));
}

// An empty object leaves each value blank, while each label's fixed prefix, including the currency
// sign, stays.
TEST_F(BuySuccess, MissingMembersShowAsEmpty) {
  auto page = open(kit::Json::object());
  EXPECT_EQ(rows(*page), (std::vector<std::string>{"订单号: ___", "订单金额:¥ ___", "支付方式:"}));
}

TEST_F(BuySuccess, BackAndContinueShoppingReturnToTheRootOfTheStack) {
  // Both ways out are tried in one test, and each pass opens a fresh page on the stack the
  // previous pass left at its root.
  for (const char* way : {"common_navBack", "继续购物"}) {
    SCOPED_TRACE(way);
    open({{"id", 7}});
    ASSERT_TRUE(driver().tap(way));
    advance(1);
    EXPECT_EQ(driver().navigationStack().size(), 1u);
  }
}

// The order list learns its opener through fatherView, which is checked against the constant for
// this success page.
TEST_F(BuySuccess, MyOrdersOpensTheOrderListAsFromBuySuccess) {
  open({{"id", 7}});
  ASSERT_TRUE(driver().tap("我的订单"));
  advance(1);
  const auto orders = topScreen<MyOrderViewController>();
  ASSERT_TRUE(orders);
  EXPECT_EQ(orders->fatherView(), MyOrderViewController::kFromBuySuccess);
}

}  // namespace
}  // namespace shop::testing
