/*
 * Declares the library menu's controller, which serves as its own table data source and delegate
 * and keeps the table that setLoadViewAction builds.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/SubpageViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TableView.h"

namespace shop {

// The library menu, which nothing opens: two fixed rows leading to the coupon list and to my games.
class LibraryViewController : public SubpageViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
 public:
  // Must stay in step with the rows that cellForRowAtIndexPath and didSelectRowAtIndexPath tell
  // apart: row 0 and row 1.
  static constexpr int kRows = 2;
  // Equals the 47-point height of LibraryViewCell::kNibFrame, so each row shows its cell at the
  // size it was built.
  static constexpr double kRowHeight = 47;

  LibraryViewController() : SubpageViewController("库") {}

  std::string className() const override { return "LibraryViewController"; }

  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::TableView>& mainTable() const { return mainTable_; }
  const std::vector<kit::Json>& arraySource() const { return arraySource_; }
  std::int32_t pageMain() const { return pageMain_; }

 private:
  // shared_from_this needs the controller to be owned by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  std::shared_ptr<LibraryViewController> self() {
    return std::static_pointer_cast<LibraryViewController>(shared_from_this());
  }

  std::shared_ptr<kit::TableView> mainTable_;
  std::vector<kit::Json> arraySource_;
  std::int32_t pageMain_ = 0;
};

}  // namespace shop
