/*
 * Declares the bundle and DLC list screen. The items live in arraySource_, and the table in
 * tableMain_ pulls its row count, cells, heights and taps from the overrides below. The setters
 * only store values; setArraySource does not reload the table itself.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/SubpageViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "services/models/Object_DLCOrBind.h"

namespace kit {
class TableView;
}

namespace shop {

// The bundles that contain a game, or a game's DLCs, as the product page hands them over with the title; a tap
// opens the item's own product page. Asks the server for nothing.
class BindingPackageViewContoller : public SubpageViewController,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate {
 public:
  // Matches the cell layout's 55-point row, so the separator drawn on the cell's bottom edge lines
  // up with the end of the row.
  static constexpr double kRowHeight = 55;

  std::string className() const override { return "BindingPackageViewContoller"; }
  // Answers true for its own name and otherwise asks the base, so a check against any ancestor
  // name still succeeds.
  bool isKindOfClass(std::string_view name) const override {
    return name == "BindingPackageViewContoller" || SubpageViewController::isKindOfClass(name);
  }

  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::vector<Object_DLCOrBind>& arraySource() const { return arraySource_; }
  // Takes the vector by value and moves it in; the table shows it the next time it asks for rows.
  void setArraySource(std::vector<Object_DLCOrBind> source) { arraySource_ = std::move(source); }
  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  void setTableMain(std::shared_ptr<kit::TableView> table) { tableMain_ = std::move(table); }
  std::int32_t pageMain() const { return pageMain_; }
  void setPageMain(std::int32_t page) { pageMain_ = page; }

 private:
  // Gives a shared pointer to this controller for handing to the table. It relies on
  // shared_from_this, so the controller must be held by a shared_ptr.
  std::shared_ptr<BindingPackageViewContoller> self() {
    return std::static_pointer_cast<BindingPackageViewContoller>(shared_from_this());
  }

  std::vector<Object_DLCOrBind> arraySource_;
  std::shared_ptr<kit::TableView> tableMain_;
  std::int32_t pageMain_ = 0;
};

}  // namespace shop
