/*
 * Builds the demo shop by handing one shared ShopContext to every route group, then installing
 * each group's routes on the loopback server with request recording switched off.
 */
#include "server/demo/DemoShop.h"

#include <stdexcept>

#include "server/demo/WebPageRoutes.h"

namespace shop::server::demo {

// The base-URL lambda captures this and reads server_ only when it is called, because server_ is
// declared last and is constructed after context_.
DemoShop::DemoShop(Catalogue catalogue, std::shared_ptr<kit::Clock> clock)
    : context_(std::move(catalogue), std::move(clock), [this] { return server_.baseUrl(); }),
      signIn_(context_),
      store_(context_),
      cart_(context_),
      orders_(context_),
      payments_(context_),
      library_(context_),
      images_(context_),
      access_(context_),
      settings_(context_, access_.phoneCodeCheck()),
      cloud_(context_) {
  server_.setRecording(false);
  signIn_.install(server_);
  store_.install(server_);
  cart_.install(server_);
  orders_.install(server_);
  payments_.install(server_);
  library_.install(server_);
  images_.install(server_);
  access_.install(server_);
  WebPageRoutes::install(server_);
  settings_.install(server_);
  cloud_.install(server_);
}

void DemoShop::startOnDefaultPort() {
  try {
    start(kDefaultPort);
  } catch (const std::runtime_error&) {
    start();
  }
}

}  // namespace shop::server::demo
