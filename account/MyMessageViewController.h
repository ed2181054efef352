#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/RefreshesData.h"
#include "frame/X6FatherViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

namespace shop {

// The messages tab's root: the push messages stored in "GTMessage.plist", oldest first, read again on every
// appearance and whenever a message arrives while it is on top of its stack. A tap opens the product a message
// links to, any other link outside the app, or, without a link, the message's detail.
class MyMessageViewController : public X6FatherViewController,
                                public kit::TableViewDataSource,
                                public kit::TableViewDelegate,
                                public RefreshesData {
 public:
  static constexpr double kRowHeight = 51;

  std::string className() const override { return "MyMessageViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "MyMessageViewController" || X6FatherViewController::isKindOfClass(name);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;
  // Reads the message store and shows it.
  void refreshData() override;

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  const std::optional<kit::Json>& arraySource() const { return arraySource_; }
  std::int32_t pageMain() const { return pageMain_; }

 private:
  std::shared_ptr<MyMessageViewController> self() {
    return std::static_pointer_cast<MyMessageViewController>(shared_from_this());
  }
  const kit::Json& record(const kit::IndexPath& indexPath) const;

  std::shared_ptr<kit::TableView> tableMain_;
  std::optional<kit::Json> arraySource_;
  std::int32_t pageMain_ = 0;
};

}  // namespace shop
