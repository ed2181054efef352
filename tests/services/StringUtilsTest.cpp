/*
 * Checks string_utils::url, which accepts only text an address can hold and returns it unchanged,
 * and containsString, which by default matches regardless of case, including length-changing case
 * folding and non-Latin text.
 */
#include "services/StringUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shop::string_utils {
namespace {

// Spaces, non-ASCII characters, quotes, and a percent sign not followed by two hex digits each
// refuse the text. A valid %20 escape is kept as written, not decoded.
TEST(StringUtils, UrlTakesOnlyTextsAnAddressCanHold) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"http://127.0.0.1:8080/products/12?a=1&b=[2]#top", true},
      {"https://example.com/a%20b", true},
      {"http://example.com/a b", false},
      {"http://example.com/游戏", false},
      {"http://example.com/100%", false},
      {"http://example.com/%zz", false},
      {"http://example.com/\"q\"", false},
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(url(text).has_value(), valid) << text;
    if (valid) {
      EXPECT_EQ(url(text), text);
    }
  }
}

// An empty needle never matches. SearchOptions::None makes the match case-exact, and straße
// matching STRASSE shows folding that changes length.
TEST(StringUtils, ContainsStringIgnoresCaseUnlessToldOtherwise) {
  EXPECT_TRUE(containsString("Dovrin Games", "GAMES"));
  EXPECT_TRUE(containsString("STRASSE", "straße"));
  EXPECT_TRUE(containsString("柘禾游戏", "游戏"));
  EXPECT_FALSE(containsString("Dovrin", "Games"));
  EXPECT_FALSE(containsString("Dovrin", ""));

  EXPECT_FALSE(containsString("Dovrin Games", "GAMES", SearchOptions::None));
  EXPECT_TRUE(containsString("Dovrin Games", "Games", SearchOptions::None));
  EXPECT_TRUE(containsString("Dovrin Games", "GAMES", SearchOptions::CaseInsensitive));
}

}  // namespace
}  // namespace shop::string_utils
