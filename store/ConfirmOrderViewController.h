#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/X6FatherViewController.h"

namespace shop {

// Order confirmation. For now a plain screen that keeps what it was opened with: the product ids and how the
// order comes about (0 from the cart, 1 buy now, 2 an unpaid order).
class ConfirmOrderViewController : public X6FatherViewController {
 public:
  // initWithGamesID:Type:
  ConfirmOrderViewController(std::vector<std::string> gamesID, std::int32_t type)
      : arrayGamesID_(std::move(gamesID)), viewType_(type) {}

  std::string className() const override { return "ConfirmOrderViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "ConfirmOrderViewController" || X6FatherViewController::isKindOfClass(name);
  }

  const std::vector<std::string>& arrayGamesID() const { return arrayGamesID_; }
  std::int32_t viewType() const { return viewType_; }

 private:
  std::vector<std::string> arrayGamesID_;
  std::int32_t viewType_;
};

}  // namespace shop
