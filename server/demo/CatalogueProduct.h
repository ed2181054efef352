#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "server/demo/Money.h"

namespace shop::server::demo {

// One product of the demo catalogue: a game, a DLC of a base game, or a bundle of other products.
struct CatalogueProduct {
  enum class Kind { Game, Dlc, Bundle };

  std::int64_t id = 0;
  Kind kind = Kind::Game;
  std::string title;
  std::string aliasName;
  Money listPrice;
  Money salePrice;
  std::int64_t releaseDate = 0;  // Unix seconds
  std::string summary;           // HTML
  std::vector<std::string> tags;
  std::vector<std::string> languages;
  std::vector<std::string> os;  // "Win", "Mac", "Linux"
  std::string developer;
  std::string publisher;
  std::string pubtype;
  std::string filesize;
  std::string minAge;  // empty: no age limit
  bool blocked = false;
  int recommend = 0;                   // rank among the recommended, higher first; 0: not recommended
  int sales = 0;                       // copies sold, for the top list
  std::int64_t parent = 0;             // the base game of a DLC
  std::vector<std::int64_t> contents;  // the products of a bundle
  kit::Rgba colour;                    // of its generated pictures

  bool discounted() const { return salePrice < listPrice; }
  // The type name the screens show: "游戏", "DLC" or "捆绑包".
  std::string typeName() const;
};

}  // namespace shop::server::demo
