#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"

namespace shop {
namespace {

using Text = std::optional<std::string>;

TEST(PriceText, PriceIsTheServersTextBehindTheYenSign) {
  EXPECT_EQ(PriceText::price("75"), "¥75");
  EXPECT_EQ(PriceText::price("100.00"), "¥100.00");
  EXPECT_EQ(PriceText::price("免费"), "¥免费");
  EXPECT_EQ(PriceText::price(std::nullopt), "¥");
}

TEST(PriceText, DiscountBadgesFollowTheTextsAndSinglePrecision) {
  struct Case {
    Text list;
    Text sale;
    Text tile;
    Text badge;
  };
  const Case cases[] = {
      {"100", "75", "25%OFF ", " 25%OFF "},
      {"200", "150", "25%OFF ", " 25%OFF "},
      // Exactly 12.5: printf takes the half to the even neighbour.
      {"40", "35", "12%OFF ", " 12%OFF "},
      // The same value written differently still counts as discounted.
      {"100.00", "100", "0%OFF ", " 0%OFF "},
      {"30.00", "30", "0%OFF ", " 0%OFF "},
      // What is no number reads as 0.
      {"100", "abc", "100%OFF ", " 100%OFF "},
      {"100", std::nullopt, "100%OFF ", " 100%OFF "},
      // Equal texts show no discount at all.
      {"75", "75", std::nullopt, std::nullopt},
      {std::nullopt, "", std::nullopt, std::nullopt},
      // A list price of 0 gives no finite percentage, so no badge.
      {"0", "10", std::nullopt, std::nullopt},
      {"0.00", "0", std::nullopt, std::nullopt},
      {"free", "0", std::nullopt, std::nullopt},
  };
  for (const auto& [list, sale, tile, badge] : cases) {
    const auto label = list.value_or("(none)") + " / " + sale.value_or("(none)");
    EXPECT_EQ(PriceText::tileDiscount(list, sale), tile) << label;
    EXPECT_EQ(PriceText::badgeDiscount(list, sale), badge) << label;
  }
}

TEST(PriceText, ComparesPricesAsTexts) {
  EXPECT_TRUE(PriceText::isDiscounted("100.00", "100"));
  EXPECT_TRUE(PriceText::isDiscounted("0", "10"));
  EXPECT_FALSE(PriceText::isDiscounted("19.9", "19.9"));
  EXPECT_FALSE(PriceText::isDiscounted(std::nullopt, ""));
}

TEST(PriceText, PercentIsComputedInSinglePrecision) {
  // 19.9 and 9.95 are not exact in binary; the float result is what the phone printed from.
  const float list = 19.9F;
  const float sale = 9.95F;
  EXPECT_EQ(PriceText::discountPercent("19.9", "9.95"), (list - sale) / list * 100.0F);
}

TEST(PriceText, ShowPricesFillsTheThreeLabelsInEitherStyle) {
  struct Case {
    Text list;
    Text sale;
    PriceText::DiscountStyle style;
    std::string shownList;
    std::string shownDiscount;
  };
  using enum PriceText::DiscountStyle;
  const Case cases[] = {
      {"100", "75", Badge, "¥100", " 25%OFF "},
      {"100", "75", Tile, "¥100", "25%OFF "},
      {"75", "75", Badge, "", ""},
      {"0", "10", Badge, "¥0", ""},
  };
  for (const auto& [list, sale, style, shownList, shownDiscount] : cases) {
    SCOPED_TRACE(*list + " / " + *sale);
    ICLineLabel listLabel;
    kit::Label saleLabel;
    kit::Label discountLabel;
    discountLabel.setText("stale");
    PriceText::showPrices(listLabel, saleLabel, discountLabel, list, sale, style);
    EXPECT_EQ(listLabel.text(), shownList);
    EXPECT_EQ(listLabel.type(), 1);
    EXPECT_EQ(saleLabel.text(), "¥" + *sale);
    EXPECT_EQ(discountLabel.text(), shownDiscount);
    EXPECT_EQ(discountLabel.isHidden(), shownDiscount.empty());
  }
}

}  // namespace
}  // namespace shop
