#pragma once

#include <memory>
#include <string>

#include "frame/SubpageViewController.h"
#include "platform/ui/TableView.h"

namespace shop {

// Account safety: three rows, the password, the bound phone and the bound e-mail of the signed-in user, each
// with a button that opens the screen changing it. Rows read the user each time they are drawn.
class AccountSafeViewController : public SubpageViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate {
 public:
  AccountSafeViewController() : SubpageViewController("账户安全") {}

  static constexpr int kRows = 3;
  static constexpr double kRowHeight = 51;

  std::string className() const override { return "AccountSafeViewController"; }

  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }

 private:
  std::shared_ptr<AccountSafeViewController> self() {
    return std::static_pointer_cast<AccountSafeViewController>(shared_from_this());
  }
  // Pushes the screen that changes the row's item, chosen from the signed-in user as it is now.
  void openRow(int row);

  std::shared_ptr<kit::TableView> tableMain_;
};

}  // namespace shop
