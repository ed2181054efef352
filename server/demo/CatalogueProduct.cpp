/*
 * Gives the display name of a product's kind; a Game, or any unlisted value, gets "游戏".
 */
#include "server/demo/CatalogueProduct.h"

namespace shop::server::demo {

std::string CatalogueProduct::typeName() const {
  switch (kind) {
    case Kind::Dlc:
      return "DLC";
    case Kind::Bundle:
      return "捆绑包";
    case Kind::Game:
      break;
  }
  return "游戏";
}

}  // namespace shop::server::demo
