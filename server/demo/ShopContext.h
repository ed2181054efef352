/*
 * Gathers what every route group reads and changes: the catalogue, clock, base URL source, run
 * state, and the JSON builders and session gate made from them. Route classes reach it through a
 * pointer.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "server/demo/Catalogue.h"
#include "server/demo/OrderJson.h"
#include "server/demo/ProductJson.h"
#include "server/demo/SessionGate.h"
#include "server/demo/ShopState.h"

namespace shop::server::demo {

// What every group of routes of the demo shop works on.
struct ShopContext {
  ShopContext(Catalogue catalogue, std::shared_ptr<kit::Clock> clock, std::function<std::string()> baseUrl);
  // Copying is deleted because products, orders and gate are built from this object's own members.
  ShopContext(const ShopContext&) = delete;
  ShopContext& operator=(const ShopContext&) = delete;

  const Catalogue catalogue;
  std::shared_ptr<kit::Clock> clock;
  std::function<std::string()> baseUrl;
  // State is declared before gate, which is built from state.sessions, so state is constructed
  // first.
  ShopState state;
  ProductJson products;
  OrderJson orders;
  SessionGate gate;
};

}  // namespace shop::server::demo
