#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/RefreshesData.h"
#include "frame/X6FatherViewController.h"
#include "platform/ui/TableView.h"
#include "services/models/Object_MyOrderList.h"
#include "store/ListPager.h"

namespace kit {
class Button;
}

namespace shop {

class MyOrderTableViewCell;

// My orders: the signed-in user's orders by state (all, unpaid, completed), page by page; an unpaid order can be
// paid (order confirmation) or cancelled from its row. Opened from the personal tab (kFromPersonalTab) or from
// the buy-success page (any other value: back then shows the personal tab).
class MyOrderViewController : public X6FatherViewController,
                              public RefreshesData,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
 public:
  // fatherView: the personal tab, or (any other value) the buy-success page.
  static constexpr int kFromPersonalTab = 0;
  static constexpr int kFromBuySuccess = 1;

  MyOrderViewController() = default;
  // initWithFatherView:
  explicit MyOrderViewController(int fatherView) : fatherView_(fatherView) {}

  std::string className() const override { return "MyOrderViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setNavLeftAction() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  // The filter buttons' action: tag 0 all, 1 unpaid, 2 completed.
  void clickButtonTop(int tag);
  // Page 1 of the chosen filter (the pull-to-refresh header's action; the push intake calls it too).
  void refreshData() override;
  // The next page (the load-more footer's action).
  void loadData();
  // The row buttons, whose tag is the row.
  void clickButtonPay(int tag);
  void clickButtonCancel(int tag);

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  std::int32_t pageMain() const { return pager_.page(); }
  const std::vector<Object_MyOrderList>& arraySource() const { return arraySource_; }
  const std::shared_ptr<kit::Button>& buttonAll() const { return buttonAll_; }
  const std::shared_ptr<kit::Button>& buttonNoPay() const { return buttonNoPay_; }
  const std::shared_ptr<kit::Button>& buttonFinish() const { return buttonFinish_; }
  const std::string& viewType() const { return viewType_; }
  int fatherView() const { return fatherView_; }
  void setFatherView(int fatherView) { fatherView_ = fatherView; }

 private:
  std::shared_ptr<MyOrderViewController> self() {
    return std::static_pointer_cast<MyOrderViewController>(shared_from_this());
  }
  void buildFilters(double width);
  void buildTable(double width, double height);
  std::size_t ordersArrived(const std::optional<kit::Json>& data, bool firstPage);
  // Answers the sum of the game prices.
  float fillGames(MyOrderTableViewCell& cell, const Object_MyOrderList& order);
  void bindRowButtons(MyOrderTableViewCell& cell, const Object_MyOrderList& order, int row);
  const Object_MyOrderList* orderAt(int row) const;

  std::shared_ptr<kit::TableView> tableMain_;
  std::vector<Object_MyOrderList> arraySource_;
  std::shared_ptr<kit::Button> buttonAll_;
  std::shared_ptr<kit::Button> buttonNoPay_;
  std::shared_ptr<kit::Button> buttonFinish_;
  std::string viewType_;
  int fatherView_ = kFromPersonalTab;
  ListPager pager_;
};

}  // namespace shop
