#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/RefreshesData.h"
#include "frame/X6FatherViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/WebViewDelegate.h"
#include "services/models/Object_DLCOrBind.h"
#include "services/models/Object_GameDetail.h"

namespace kit {
class Button;
class TableView;
class WebView;
}  // namespace kit

namespace shop {

class AppDelegate;
class GoodsDetailBottomView;
class GoodsDetailCell;
class GoodsDetailHeaderView;

// The product page: the header with cover, names, prices and platforms; notices, facts, the bundle and DLC
// entries and the description as plain text; the bottom bar to open the cart, buy now or add to the cart (each
// behind the sign-in gate); sharing from the right bar button. Opened with init, setGameId, push.
class GoodsDetailViewController : public X6FatherViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public kit::WebViewDelegate,
                                  public RefreshesData {
 public:
  // The table's sections and the rows of each; the description is one row.
  enum Section { kNotices, kFacts, kLinks, kDescription, kSectionCount };
  enum NoticeRow { kBlockedRow, kPresellRow, kMinAgeRow, kBaseGameRow, kNoticeRowCount };
  enum FactRow { kPublisherRow, kTagsRow, kReleaseDateRow, kPubtypeRow, kLanguagesRow, kFactRowCount };
  enum LinkRow { kBundlesRow, kDlcsRow, kLinkRowCount };
  // Which object of the interface file "GoodsDetailCell" a row is made from (reused as "GoodsDetailCell<look + 1>").
  enum Look { kBlockedLook, kNoticeLook, kFactLook, kLinkLook, kDescriptionLook };

  std::string className() const override { return "GoodsDetailViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "GoodsDetailViewController" || X6FatherViewController::isKindOfClass(name);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Back past a chain of product pages and message details.
  void setNavLeftAction() override;
  // Shares the product through the share sheet.
  void setNavRightAction() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;
  // Loads the product and fills the page.
  void refreshData() override;
  // Tag 0 the base game, 1 the bundles, 2 the DLCs.
  void clickButtonLook(const kit::Button& sender);

  void webViewDidFinishLoad(kit::WebView& webView) override;

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  std::shared_ptr<kit::View> tableView_viewForHeaderInSection(kit::TableView& tableView, int section) override;
  double tableView_heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> tableView_viewForFooterInSection(kit::TableView& tableView, int section) override;
  double tableView_heightForFooterInSection(kit::TableView& tableView, int section) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::string& gameId() const { return gameId_; }
  void setGameId(std::string gameId) { gameId_ = std::move(gameId); }
  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  void setTableMain(std::shared_ptr<kit::TableView> table) { tableMain_ = std::move(table); }
  const std::shared_ptr<GoodsDetailHeaderView>& headerView() const { return headerView_; }
  void setHeaderView(std::shared_ptr<GoodsDetailHeaderView> view) { headerView_ = std::move(view); }
  const std::shared_ptr<GoodsDetailBottomView>& footerView() const { return footerView_; }
  void setFooterView(std::shared_ptr<GoodsDetailBottomView> view) { footerView_ = std::move(view); }
  const std::optional<Object_GameDetail>& sourceModel() const { return sourceModel_; }
  void setSourceModel(std::optional<Object_GameDetail> model) { sourceModel_ = std::move(model); }
  const std::optional<std::string>& isPresell() const { return isPresell_; }
  void setIsPresell(std::optional<std::string> flag) { isPresell_ = std::move(flag); }
  const std::optional<std::string>& parentID() const { return parentID_; }
  void setParentID(std::optional<std::string> id) { parentID_ = std::move(id); }
  const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
  void setWebView(std::shared_ptr<kit::WebView> webView) { webView_ = std::move(webView); }
  // The product's bundles and DLCs as records.
  const std::vector<Object_DLCOrBind>& includedBundles() const { return includedBundles_; }
  const std::vector<Object_DLCOrBind>& dlcs() const { return dlcs_; }

 private:
  std::shared_ptr<GoodsDetailViewController> self() {
    return std::static_pointer_cast<GoodsDetailViewController>(shared_from_this());
  }
  void buildViews();
  // The bar's block: 0 open the cart, 1 buy now, 2 add to the cart; each asks for a sign-in first.
  void buttonCartAction(int code);
  void presentSignIn(const AppDelegate& delegate);
  void addToCart();
  void showCartCount();
  void fillPage(const std::optional<kit::Json>& data);
  void fillHeader(const kit::Json& data);
  void readLists(const kit::Json& data);
  void push(std::shared_ptr<kit::ViewController> screen);
  // Titled with the product's title and titleEnd.
  void openList(const std::vector<Object_DLCOrBind>& list, const std::string& titleEnd);

  static Look lookOf(const kit::IndexPath& indexPath);
  std::shared_ptr<GoodsDetailCell> cellFor(kit::TableView& tableView, const kit::IndexPath& indexPath);
  bool isRowShown(const kit::IndexPath& indexPath) const;
  void fillNotice(GoodsDetailCell& cell, int row);
  void fillFact(GoodsDetailCell& cell, int row);
  void fillLink(GoodsDetailCell& cell, int row);
  void showLookButton(GoodsDetailCell& cell, int tag);

  std::string gameId_;
  std::shared_ptr<kit::TableView> tableMain_;
  std::shared_ptr<GoodsDetailHeaderView> headerView_;
  std::shared_ptr<GoodsDetailBottomView> footerView_;
  std::optional<Object_GameDetail> sourceModel_;
  std::optional<std::string> isPresell_;
  std::optional<std::string> parentID_;
  std::shared_ptr<kit::WebView> webView_;
  std::vector<Object_DLCOrBind> includedBundles_;
  std::vector<Object_DLCOrBind> dlcs_;
};

}  // namespace shop
