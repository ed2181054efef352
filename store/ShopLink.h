#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace shop {

// Where a link of the shop's own leads: a product page pushed onto the opener's stack, or the browser.
class ShopLink {
 public:
  // init, setGameId and a push onto the opener's navigation stack.
  static void openGoodsDetail(kit::ViewController& opener, const std::string& gameId);
  // A product address opens that product page; any other goes outside the app.
  static void openLink(kit::ViewController& opener, const std::string& url);
};

}  // namespace shop
