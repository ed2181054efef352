#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "server/demo/CloudStore.h"
#include "server/demo/DemoAccount.h"
#include "server/demo/Library.h"
#include "server/demo/OrderBook.h"
#include "server/demo/Sessions.h"

namespace shop::server::demo {

// Everything the demo shop changes while it runs; nothing of it outlives the run. The server runs one handler
// at a time, so it takes no lock of its own.
struct ShopState {
  std::vector<DemoAccount> accounts;
  Sessions sessions;
  std::map<std::int64_t, std::vector<std::int64_t>> carts;  // account id: product ids in the order added
  Library library;
  OrderBook orders;
  CloudStore cloud;
};

}  // namespace shop::server::demo
