#pragma once

#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "server/LoopbackServer.h"
#include "server/demo/AccountAccessRoutes.h"
#include "server/demo/AccountSettingRoutes.h"
#include "server/demo/CartRoutes.h"
#include "server/demo/Catalogue.h"
#include "server/demo/CloudStoreRoutes.h"
#include "server/demo/ImageRoutes.h"
#include "server/demo/LibraryRoutes.h"
#include "server/demo/OrderRoutes.h"
#include "server/demo/PaymentRoutes.h"
#include "server/demo/ShopContext.h"
#include "server/demo/SignInRoutes.h"
#include "server/demo/StoreRoutes.h"

namespace shop::server::demo {

// The demo shop: a loopback server on 127.0.0.1 that answers the shop's API from a catalogue, keeping carts,
// orders, coupons, payments and owned games in memory for the run. It keeps no record of requests (they carry
// passwords and tokens); server().setRecording(true) turns one on for a test.
class DemoShop {
 public:
  explicit DemoShop(Catalogue catalogue, std::shared_ptr<kit::Clock> clock = kit::Clock::current());
  DemoShop(const DemoShop&) = delete;
  DemoShop& operator=(const DemoShop&) = delete;

  // 0: a free port. Throws std::runtime_error when the port cannot be bound.
  void start(int port = 0) { server_.start(port); }
  // On kDefaultPort, where the app's settings look for the demo shop, or a free port when that one is taken.
  // A steady address keeps the app's picture cache valid from one run to the next.
  void startOnDefaultPort();
  static constexpr int kDefaultPort = 3000;
  void stop() { server_.stop(); }
  std::string baseUrl() const { return server_.baseUrl(); }
  LoopbackServer& server() { return server_; }

 private:
  ShopContext context_;
  SignInRoutes signIn_;
  StoreRoutes store_;
  CartRoutes cart_;
  OrderRoutes orders_;
  PaymentRoutes payments_;
  LibraryRoutes library_;
  ImageRoutes images_;
  AccountAccessRoutes access_;
  AccountSettingRoutes settings_;
  CloudStoreRoutes cloud_;
  // Last, so it stops serving before the routes and the state go.
  LoopbackServer server_;
};

}  // namespace shop::server::demo
