#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "store/ConfirmOrderViewController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// A signed-in app with a confirmation screen pushed as its openers push it, over a server that creates order 7
// ("/orders/7": two games, 90 in all, paid by WeChat) for a buy-now or a checkout.
class ConfirmOrderFixture : public AppTest {
 protected:
  static constexpr char kOrderPath[] = "/orders/7";

  void SetUp() override;

  // The detail of order 7: {"order_id":7, "order_subtotal":"90", one payment method, no coupon line, two games}.
  static kit::Json orderDetail();
  void replyOrderDetail(const kit::Json& detail = orderDetail(), const std::string& path = "/orders/7.json");
  // Creation by a buy-now and a checkout, both answering the path of order 7.
  void replyCreation();

  // Shows the tab (home is 0, messages 3), pushes a new screen onto its stack and settles; the HUD's history and the
  // server's record start with it.
  std::shared_ptr<ConfirmOrderViewController> open(std::int32_t type, std::vector<std::string> ids = {"12"},
                                                   std::size_t tab = 0);
  // A buy-now screen showing order 7.
  std::shared_ptr<ConfirmOrderViewController> openOrder();

  // Taps a view of the screen that a finger can reach, then settles.
  void tap(const std::shared_ptr<kit::View>& view);
  // What the footer and the pay bar show.
  struct Amounts {
    std::string goods;
    std::string coupon;
    std::string pay;
    std::string code;
    bool codeEditable = true;

    friend bool operator==(const Amounts&, const Amounts&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Amounts& a) {
      return out << a.goods << " | " << a.coupon << " | " << a.pay << " | " << a.code
                 << (a.codeEditable ? "" : " (locked)");
    }
  };
  static Amounts amounts(const ConfirmOrderViewController& screen);
  // The HUD's texts since the screen opened; the clock then moves past the last one so taps get through.
  std::vector<std::string> hudSinceOpen();
};

}  // namespace shop::testing
