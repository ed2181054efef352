/*
 * Tests the kit::text helpers, which treat UTF-8 strings as measured in UTF-16 units. They cover
 * length, UTF-8 validation, substrings, trimming, decimal writing, lenient number and bool
 * reading, JSON equality that ignores member order, and percent-encoding of addresses.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kit::text {
namespace {

TEST(Text, LengthCountsUtf16Units) {
  // The emoji needs a surrogate pair, so it counts as 2. A stray invalid byte counts as 1.
  const std::pair<std::string, std::size_t> cases[] = {{"", 0},  {"abc", 3}, {"手机号", 3},
                                                       {"😀", 2}, {"a😀b", 4}, {"\xff", 1}};
  for (const auto& [text, length] : cases) EXPECT_EQ(utf16Length(text), length) << text;
}

TEST(Text, Utf8IsWellFormedOnly) {
  // An embedded NUL byte is still valid UTF-8.
  for (const std::string& text : std::vector<std::string>{"", "abc", "手机号", "😀", std::string("a\0b", 3)}) {
    EXPECT_TRUE(isUtf8(text)) << text;
  }
  // A stray byte, a cut sequence, an overlong "/", a surrogate, past U+10FFFF.
  for (const std::string text : {"\xff", "a\xe6\x89", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    EXPECT_FALSE(isUtf8(text)) << text;
  }
}

TEST(Text, SubstringTakesUtf16UnitsAndClampsToTheEnd) {
  // In "a手😀b", 'a' is unit 0, 手 is 1, 😀 is 2 and 3, and 'b' is 4. Start 1 with length 3 takes 手
  // and the whole pair.
  EXPECT_EQ(substring("a手😀b", 1, 3), "手😀");
  EXPECT_EQ(substring("a手😀b", 3, 10), "\uFFFDb");  // starts on the second half of the pair
  EXPECT_EQ(substring("abc", 2, 100), "c");
  // A start past the end gives empty text rather than failing.
  EXPECT_EQ(substring("abc", 7, 1), "");
  EXPECT_EQ(characterAt("手机号", 1), "机");
  // An index past the end gives empty text.
  EXPECT_EQ(characterAt("手机号", 3), "");
}

TEST(Text, TrimRemovesUnicodeWhiteSpaceAndLineBreaksAtBothEndsOnly) {
  // The ideographic space, the no-break space, U+2028 and U+0085 are all trimmed. The inner space
  // stays.
  EXPECT_EQ(trim(" \t\r\n\u3000\u00a0手 机\u2028\u0085 "), "手 机");
  EXPECT_EQ(trim(" \n "), "");
  EXPECT_EQ(trim("a"), "a");
}

TEST(Text, DecimalIsTheShortestTextThatReadsBack) {
  EXPECT_EQ(decimal(100.0), "100");
  EXPECT_EQ(decimal(0.1), "0.1");
  EXPECT_EQ(decimal(-2.5), "-2.5");
  EXPECT_EQ(decimal(Json(42)), "42");
  EXPECT_EQ(decimal(Json(-7)), "-7");
  // Integers, the largest uint64 included, are written exactly. Bools become 1 or 0.
  EXPECT_EQ(decimal(Json(18446744073709551615u)), "18446744073709551615");
  EXPECT_EQ(decimal(Json(12.5)), "12.5");
  EXPECT_EQ(decimal(Json(true)), "1");
  EXPECT_EQ(decimal(Json(false)), "0");
  // A JSON string is not a number, so it gives empty text.
  EXPECT_EQ(decimal(Json("12")), "");
}

TEST(Text, DoubleValueReadsTheLeadingNumberAndNeverFails) {
  // Leading white space, the ideographic space included, is skipped. No exponent is read, so "1e3"
  // gives 1. A lone sign or point gives 0. Too large a value gives HUGE_VAL, and too small a one
  // gives 0.
  const std::pair<std::string, double> cases[] = {{"12.5", 12.5},
                                                  {"  12.5abc", 12.5},
                                                  {"-3", -3},
                                                  {"+.5", 0.5},
                                                  {"7.", 7},
                                                  {"\u3000\n 8", 8},
                                                  {"1e3", 1},
                                                  {"abc", 0},
                                                  {"", 0},
                                                  {".", 0},
                                                  {"--1", 0},
                                                  {"- 1", 0},
                                                  {"0.30", 0.3},
                                                  {std::string(400, '9'), HUGE_VAL},
                                                  {"0." + std::string(400, '0') + "1", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(doubleValue(text), value) << text;
}

TEST(Text, IntegerValueStopsAtThePointAndSaturates) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // Reading stops at the point. Values beyond int64 clamp to its limits, so 9223372036854775808,
  // one past the maximum, gives the maximum.
  const std::pair<std::string, std::int64_t> cases[] = {{"42", 42},
                                                        {" -7x", -7},
                                                        {"3.9", 3},
                                                        {"x1", 0},
                                                        {"", 0},
                                                        {"99999999999999999999", kMax},
                                                        {"-99999999999999999999", kMin},
                                                        {"9223372036854775808", kMax}};
  for (const auto& [text, value] : cases) EXPECT_EQ(integerValue(text), value) << text;
}

TEST(Text, BoolValueLooksAtTheFirstMeaningfulCharacter) {
  // After spaces, a sign and leading zeros, Y, y, t or a nonzero digit means true. So " 001" and
  // "-5" are true, while " -0" is false.
  const std::pair<std::string, bool> cases[] = {{"YES", true},  {"yes", true}, {"true", true},  {"1", true},
                                                {" 001", true}, {"-5", true},  {"NO", false},   {"0", false},
                                                {" -0", false}, {"", false},   {"false", false}};
  for (const auto& [text, value] : cases) EXPECT_EQ(boolValue(text), value) << text;
}

TEST(Text, JsonEqualIgnoresMemberOrderButNotListOrder) {
  const Json a = Json::parse(R"({"title":"t","url":"u","nested":{"x":1,"y":[1,{"p":1,"q":2}]}})");
  // Member order is ignored and 1 equals 1.0. Changing the list order, losing members, using
  // different keys or comparing an object with a list all make the values unequal.
  EXPECT_TRUE(jsonEqual(a, Json::parse(R"({"nested":{"y":[1,{"q":2,"p":1}],"x":1.0},"url":"u","title":"t"})")));
  EXPECT_FALSE(jsonEqual(a, Json::parse(R"({"nested":{"y":[{"q":2,"p":1},1],"x":1},"url":"u","title":"t"})")));
  EXPECT_FALSE(jsonEqual(a, Json::parse(R"({"title":"t","url":"u"})")));
  EXPECT_FALSE(jsonEqual(Json::parse(R"({"a":1})"), Json::parse(R"({"b":1})")));
  EXPECT_FALSE(jsonEqual(Json::object(), Json::array()));
  EXPECT_TRUE(jsonEqual(Json::object(), Json::object()));
}

TEST(Text, JsonEqualCopesWithDeepNesting) {
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const Json value = Json::parse(deep);
  // Lists nested 50000 deep compare equal without failing.
  EXPECT_TRUE(jsonEqual(value, Json::parse(deep)));
}

TEST(Text, PercentEncodingEscapesOnlyWhatAnAddressCannotHold) {
  // Characters an address may hold, such as / ? & = [ ] #, stay as they are. Non-ASCII and spaces
  // are escaped.
  EXPECT_EQ(percentEncodeAddress("http://x.cn/图 1.png?a=1&b=[2]#f"), "http://x.cn/%E5%9B%BE%201.png?a=1&b=[2]#f");
  // Existing %XX escapes are left alone.
  EXPECT_EQ(percentEncodeAddress("http://x.cn/%E5%9B%BE.png"), "http://x.cn/%E5%9B%BE.png");
  // A '%' that begins no escape becomes %25.
  EXPECT_EQ(percentEncodeAddress("100%\"<>\\^`{|}"), "100%25%22%3C%3E%5C%5E%60%7B%7C%7D");
}

}  // namespace
}  // namespace kit::text
