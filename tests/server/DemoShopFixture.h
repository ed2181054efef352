#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/ManualClock.h"
#include "server/demo/DemoShop.h"

namespace shop::server::demo::testing {

// A demo shop over a small catalogue of its own, at a fixed time, and a plain HTTP client that carries the
// session cookie by hand.
class DemoShopFixture : public ::testing::Test {
 public:
  // 12 products: 1 a game with the DLC 2, both in the bundle 3; 4 a discounted game on pre-sale; 5 blocked;
  // 6-12 plain games. Coupons DEMO10 (10 off from 30), HALF50 (half off from 100), OLD (expired). Accounts
  // 1 "13800000000", 2 "demo@example.com" owning 6, 3 locked, 4 unconfirmed; every password "demo1234".
  static kit::Json catalogue();

 protected:
  struct SignedIn {
    std::string cookie;  // "_shop_session=..."
    std::string token;
    std::int64_t accountId = 0;
  };

  DemoShopFixture();

  httplib::Result get(const std::string& target, const std::string& cookie = "");
  httplib::Result post(const std::string& path, const httplib::Params& form, const std::string& cookie = "");
  SignedIn signIn(const std::string& login = "13800000000");
  // The form with the session's token added.
  static httplib::Params withToken(const SignedIn& user, httplib::Params form = {});
  static kit::Json json(const httplib::Result& result);
  // The value of the Set-Cookie header that sets `name`, or "".
  static std::string setCookie(const httplib::Result& result, const std::string& name);

  httplib::Client client();

  std::shared_ptr<kit::ManualClock> clock = std::make_shared<kit::ManualClock>(1'750'000'000.0);
  DemoShop shop;
};

}  // namespace shop::server::demo::testing
