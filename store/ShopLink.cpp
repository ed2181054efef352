/*
 * Opens a shop link. A product address pushes that product's detail page onto the opener's
 * navigation stack; any other address is handed to the system.
 */
#include "store/ShopLink.h"

#include "platform/device/Application.h"
#include "platform/ui/NavigationController.h"
#include "services/gameIdFromProductUrl.h"
#include "store/GoodsDetailViewController.h"

namespace shop {

void ShopLink::openGoodsDetail(kit::ViewController& opener, const std::string& gameId) {
  auto detail = std::make_shared<GoodsDetailViewController>();
  detail->setGameId(gameId);
  // With no navigation controller, the detail page is built and then dropped.
  if (auto navigation = opener.navigationController()) navigation->pushViewController(std::move(detail), true);
}

void ShopLink::openLink(kit::ViewController& opener, const std::string& url) {
  if (auto gameId = gameIdFromProductUrl(url)) {
    openGoodsDetail(opener, *gameId);
  } else {
    kit::Application::shared()->openUrl(url);
  }
}

}  // namespace shop
