/*
 * Builds the app state that the product-page tests share. SetUp answers the home tab's requests
 * with empty data and registers the page's interface files. launchApp starts the app, optionally
 * signed in, and then clears the HUD history and the request log. product supplies the default
 * record, and openProduct serves it under its id before pushing a page the way the app's openers
 * do. row scrolls a table row into view so the table will hand out its cell.
 */
#include "tests/store/GoodsDetailFixture.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "store/GoodsDetailInterfaceFiles.h"

namespace shop::testing {

void GoodsDetailFixture::SetUp() {
  // The base fixture is set up first, so the fake server and the app exist before anything is
  // registered or answered.
  AppTest::SetUp();
  registerGoodsDetailInterfaceFiles();
  // The home tab's store and grid requests get empty successes, so launching does not depend on
  // any store data.
  server.on("GET", "/store.json").reply(successReply(kit::Json::object()));
  server.on("GET", "/products.json").reply(successReply(kit::Json::array()));
}

void GoodsDetailFixture::launchApp(bool signedIn) {
  // The stored user has to be in place before launch, which reads the signed-in state.
  if (signedIn) signInStoredUser();
  launch();
  // Clears what the launch did, so tests see only their own HUD messages and requests.
  kit::ProgressHud::shared().reset();
  server.clearRequests();
}

kit::Json GoodsDetailFixture::product(const std::string& id) const {
  return {{"id", id},
          {"title", "星海"},
          {"alias_name", "Star Sea"},
          {"product_image", server.url("/covers/star sea.png")},
          {"list_price", "100"},
          {"sale_price", "75"},
          {"release_date", "1600000000"},
          {"min_age", ""},
          {"blocked", false},
          {"pubtype", "数字版"},
          {"raw_summary", "<p>Explore <b>deep</b> space</p>"},
          {"tags", kit::Json::array({{{"name", "A"}}, {{"name", "B"}}})},
          {"languages", kit::Json::array({{{"name", "中文"}}, {{"name", "English"}}})},
          {"publishers", kit::Json::array({{{"name", "Nebula Works"}}, {{"name", "Second"}}})},
          {"os", kit::Json::array({{{"name", "Win"}}, {{"name", "Mac"}}})},
          {"dlcs", kit::Json::array()},
          {"included_bundles", kit::Json::array()}};
}

void GoodsDetailFixture::replyProduct(const std::string& id, const kit::Json& data) {
  server.on("GET", "/products/" + id + ".json").reply(successReply(data));
}

std::shared_ptr<GoodsDetailViewController> GoodsDetailFixture::open(const std::string& id) {
  auto page = std::make_shared<GoodsDetailViewController>();
  page->setGameId(id);
  driver().topViewController()->navigationController()->pushViewController(page, true);
  settle();
  return page;
}

std::shared_ptr<GoodsDetailViewController> GoodsDetailFixture::openProduct(const kit::Json& data) {
  // The reply path comes from the record's own id, falling back to "7" when the record has none.
  const auto id = data.value("id", std::string("7"));
  replyProduct(id, data);
  return open(id);
}

std::shared_ptr<GoodsDetailCell> GoodsDetailFixture::row(GoodsDetailViewController& page, kit::IndexPath path) {
  auto& table = *page.tableMain();
  const auto rect = table.rectForRowAtIndexPath(path);
  // Resets to the top first, then scrolls so the row sits 100 points below the top edge, clamped
  // between 0 and the furthest possible offset. Example: a row at y 500 in a 1000-high table with
  // a 568-high view gives min(400, 432) = 400. A row at y 50 gives -50, which is clamped to 0. The
  // outer max also yields 0 when the content is shorter than the view.
  table.setContentOffset({0, 0});
  table.setContentOffset(
      {0, std::max(0.0, std::min(rect.y() - 100, table.contentSize().height - table.bounds().height()))});
  // Layout is forced so that the cell for the now-visible row exists before it is asked for.
  table.layoutIfNeeded();
  return std::dynamic_pointer_cast<GoodsDetailCell>(table.cellForRowAtIndexPath(path));
}

// Reads the row's geometry without scrolling, so it also works for rows that are out of view.
double GoodsDetailFixture::rowHeight(GoodsDetailViewController& page, kit::IndexPath path) {
  return page.tableMain()->rectForRowAtIndexPath(path).height();
}

}  // namespace shop::testing
