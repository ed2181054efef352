#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/X6FatherViewController.h"
#include "platform/ui/TableView.h"
#include "services/models/Object_CartList.h"

namespace shop {

class ICTabBarController;
class ShoppingCartBottomView;

// The cart: the cart tab's root (plain initialisation, kFromCartTab) or pushed from a product page
// (kFromGoodsDetail). Lists the lines, marks them one by one or all at once, totals the marked ones, hands them to
// order confirmation, and removes a line whose row was slid open and its delete tapped. Every appearance
// reloads the cart with nothing marked.
class TabThreeViewController : public X6FatherViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate {
 public:
  // viewFather: the cart tab's root, or pushed from a product page.
  static constexpr int kFromCartTab = 0;
  static constexpr int kFromGoodsDetail = 1;

  TabThreeViewController() = default;
  // initWithFatherView:
  explicit TabThreeViewController(int viewFather) : viewFather_(viewFather) {}

  std::string className() const override { return "TabThreeViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "TabThreeViewController" || X6FatherViewController::isKindOfClass(name);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void setNavLeftAction() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;
  // "去逛逛": the pushed form pops to its stack's root, the tab form shows the home tab.
  void clickButtonGo();

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::View>& viewDefault() const { return viewDefault_; }
  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  const std::shared_ptr<ShoppingCartBottomView>& viewBottom() const { return viewBottom_; }
  const std::vector<Object_CartList>& arraySource() const { return arraySource_; }
  const std::vector<std::string>& arraySelect() const { return arraySelect_; }
  int viewFather() const { return viewFather_; }
  void setViewFather(int viewFather) { viewFather_ = viewFather; }

 private:
  std::shared_ptr<TabThreeViewController> self() {
    return std::static_pointer_cast<TabThreeViewController>(shared_from_this());
  }
  std::shared_ptr<ICTabBarController> tabFrame() const;
  void buildDefaultView(double width);
  void buildBottomBar(double width, double height);
  void layoutForViewFather();
  void loadCart();
  void cartLoaded(const std::optional<kit::Json>& data);
  void clickSelectAll(bool selected);
  void clickClearing();
  // Found by id: the row index a cell was filled with may be stale by the time the answer comes.
  void removeLine(const std::string& lineId);
  void lineRemoved(const std::string& lineId);
  float markedSum() const;
  // The total with the zero rule: "0" when nothing marked adds up.
  void showMarkedTotal();
  void showCartIsEmpty();

  std::shared_ptr<kit::View> viewDefault_;
  std::shared_ptr<kit::TableView> tableMain_;
  std::shared_ptr<ShoppingCartBottomView> viewBottom_;
  std::vector<Object_CartList> arraySource_;
  std::vector<std::string> arraySelect_;
  int viewFather_ = kFromCartTab;
};

}  // namespace shop
