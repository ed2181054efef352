/*
 * Scripts the loopback server's store, product-list and search endpoints for home-tab tests, and
 * reads the results back from the running app. Tests script replies first, then call launchHome or
 * launch, then reach the home screen through home() and its sort buttons. pagesAsked reports the
 * type or query and the page that each recorded request carried, in the order requestsTo returns
 * them.
 */
#include "tests/store/HomePageFixture.h"

#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/CannedReplies.h"

namespace shop::testing {

// Ids run over [first, first + count), so a count of zero or less yields an empty array. Each
// cover URL embeds the id: games(3, 2) gives ids 3 and 4, with covers /covers/3.png and
// /covers/4.png.
kit::Json HomePageFixture::games(int first, int count) const {
  kit::Json list = kit::Json::array();
  for (int id = first; id < first + count; ++id) {
    list.push_back({{"id", id},
                    {"title", "Game " + std::to_string(id)},
                    {"list_price", "100"},
                    {"sale_price", "75"},
                    {"product_image", server.url("/covers/" + std::to_string(id) + ".png")},
                    {"release_date", "1600000000"}});
  }
  return list;
}

// Banner images are numbered by position, so links {"a", "b"} give /banners/0.jpg and
// /banners/1.jpg. An empty vector gives an empty array.
kit::Json HomePageFixture::banners(const std::vector<std::string>& links) const {
  kit::Json entries = kit::Json::array();
  for (std::size_t i = 0; i < links.size(); ++i) {
    entries.push_back({{"img", server.url("/banners/" + std::to_string(i) + ".jpg")}, {"url", links[i]}});
  }
  return entries;
}

void HomePageFixture::replyStore(const kit::Json& focusRecs) {
  server.on("GET", "/store.json").reply(successReply(kit::Json{{"focus_recs", focusRecs}}));
}

// The reply matches only when this type and this page come together, so each page of each sort
// must be scripted on its own.
void HomePageFixture::replyGames(const std::string& type, int page, const kit::Json& list) {
  server.on("GET", "/products.json")
      .whereQuery("type", type)
      .whereQuery("page", std::to_string(page))
      .reply(successReply(list));
}

void HomePageFixture::replySearch(const std::string& q, int page, const kit::Json& list) {
  server.on("GET", "/store/search.json")
      .whereQuery("q", q)
      .whereQuery("page", std::to_string(page))
      .reply(successReply(list));
}

// Replies are scripted before launch so that the requests the home tab sends on start-up find
// their answers.
std::shared_ptr<TabOneViewController> HomePageFixture::launchHome(const kit::Json& focusRecs, const kit::Json& latest) {
  replyStore(focusRecs);
  replyGames("latest", 1, latest);
  launch();
  return home();
}

// The home screen is the root of the navigation stack in tab 0, and both casts depend on that
// layout.
std::shared_ptr<TabOneViewController> HomePageFixture::home() {
  auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(0));
  return std::dynamic_pointer_cast<TabOneViewController>(navigation->viewControllers().front());
}

// Returns nullptr when no subview of the sort strip is a button with this tag.
std::shared_ptr<kit::Button> HomePageFixture::sortButton(int tag) {
  for (const auto& child : home()->scrollSort()->subviews()) {
    auto button = std::dynamic_pointer_cast<kit::Button>(child);
    if (button && button->tag() == tag) return button;
  }
  return nullptr;
}

std::vector<bool> HomePageFixture::selectedSorts() {
  std::vector<bool> selected;
  // Every tag from 0 to 3 must have a button, because the result of sortButton is used without a
  // check.
  for (int tag = 0; tag < 4; ++tag) selected.push_back(sortButton(tag)->isSelected());
  return selected;
}

std::vector<std::string> HomePageFixture::shownIds(const std::vector<Object_HomeGames>& source) {
  std::vector<std::string> ids;
  // A product without an id shows as an empty string, so positions in the result still line up
  // with the grid.
  for (const auto& game : source) ids.push_back(game.id.value_or(""));
  return ids;
}

std::vector<std::string> HomePageFixture::pagesAsked(const std::string& path, const std::string& key) const {
  std::vector<std::string> pages;
  for (const auto& request : server.requestsTo(path)) {
    // A missing query value shows as "-". For example, a request with type=latest and no page
    // gives "latest/-".
    pages.push_back(request.queryValue(key).value_or("-") + "/" + request.queryValue("page").value_or("-"));
  }
  return pages;
}

}  // namespace shop::testing
