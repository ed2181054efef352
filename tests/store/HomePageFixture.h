#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "store/TabOneViewController.h"
#include "tests/support/AppTest.h"

namespace kit {
class Button;
}

namespace shop::testing {

// The home tab over the loopback server with a small catalogue: products are numbered, and each page of a sort
// is scripted on its own.
class HomePageFixture : public AppTest {
 protected:
  // Products first to first + count - 1: list price 100, sale price 75, released in the past.
  kit::Json games(int first, int count) const;
  // Banner entries whose links are the given ones.
  kit::Json banners(const std::vector<std::string>& links) const;

  void replyStore(const kit::Json& focusRecs);
  void replyGames(const std::string& type, int page, const kit::Json& list);
  void replySearch(const std::string& q, int page, const kit::Json& list);

  // Launch with the store answered (the banners given) and page 1 of "latest" holding the products given.
  std::shared_ptr<TabOneViewController> launchHome(const kit::Json& focusRecs, const kit::Json& latest);
  std::shared_ptr<TabOneViewController> home();
  std::shared_ptr<kit::Button> sortButton(int tag);
  // Which of the four sort buttons are selected, by tag.
  std::vector<bool> selectedSorts();

  // The ids of the products the grid shows, in order.
  static std::vector<std::string> shownIds(const std::vector<Object_HomeGames>& source);
  // The requests to a path, as "type/page" or "q/page" of their query.
  std::vector<std::string> pagesAsked(const std::string& path, const std::string& key) const;
};

}  // namespace shop::testing
