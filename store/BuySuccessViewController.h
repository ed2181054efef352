#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/X6FatherViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace kit {
class Button;
class TableView;
class View;
}  // namespace kit

namespace shop {

// Shown once the server confirmed a payment: the order number, amount and payment method, and the ways on to
// the person's orders or back to shopping. It sends no request.
class BuySuccessViewController : public X6FatherViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
 public:
  std::string className() const override { return "BuySuccessViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "BuySuccessViewController" || X6FatherViewController::isKindOfClass(name);
  }

  void viewDidLoad() override;
  void setNavLeftAction() override;
  void setNavRightAction() override {}
  void setLoadViewAction() override;

  // Tag 0 opens my orders, tag 1 goes back to the root of the stack.
  void clickButtonAtFooterView(const kit::Button& sender);

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  // The completion reply's data: "id", "subtotal", "payment_method" (and "completed").
  const kit::Json& sourceModel() const { return sourceModel_; }
  void setSourceModel(kit::Json sourceModel) { sourceModel_ = std::move(sourceModel); }
  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  std::int32_t pageMain() const { return pageMain_; }
  const std::shared_ptr<kit::View>& footerView() const { return footerView_; }

 private:
  std::shared_ptr<BuySuccessViewController> self() {
    return std::static_pointer_cast<BuySuccessViewController>(shared_from_this());
  }
  void addFooterButton(const std::string& title, int style, int tag, double y);
  std::string rowText(int row) const;

  kit::Json sourceModel_ = kit::Json::object();
  std::shared_ptr<kit::TableView> tableMain_;
  std::int32_t pageMain_ = 0;
  std::shared_ptr<kit::View> footerView_;
};

}  // namespace shop
