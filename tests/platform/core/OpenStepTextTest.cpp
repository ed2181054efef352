/*
 * Tests openstep::description, which writes a JSON value in the old-style property-list text the
 * phone logged, and parseQuotedString, which reads one quoted string back to UTF-8. Keys come out
 * sorted. A text stays bare only if it is ASCII letters and digits. Other characters are escaped
 * as \U plus four lowercase hex digits per UTF-16 unit. Nested containers are indented by four
 * spaces per level, and the last test checks that every quoted text reads back unchanged.
 */
#include "platform/core/OpenStepText.h"

#include <gtest/gtest.h>

#include <string>

namespace kit::openstep {
namespace {

TEST(OpenStepText, FieldErrorObjectQuotesKeysWithUnderscoreAndEscapesChineseAsLowerCaseHex) {
  const Json field = Json::parse(R"({"message":"已被使用","human_name":"手机号"})");
  // "human_name" is quoted because of its underscore and comes first in sorted order. "message"
  // stays bare.
  EXPECT_EQ(description(field),
            "{\n"
            "    \"human_name\" = \"\\U624b\\U673a\\U53f7\";\n"
            "    message = \"\\U5df2\\U88ab\\U4f7f\\U7528\";\n"
            "}");
}

TEST(OpenStepText, LeavesOnlyAsciiLettersAndDigitsBare) {
  // A space, quotes, a backslash or empty text force quotes. "é" becomes \U00e9.
  const Json object = {{"b", "abc123"}, {"a", "a b"}, {"c", "say \"hi\" \\o/"}, {"d", ""}, {"e", "é"}};
  EXPECT_EQ(description(object),
            "{\n"
            "    a = \"a b\";\n"
            "    b = abc123;\n"
            "    c = \"say \\\"hi\\\" \\\\o/\";\n"
            "    d = \"\";\n"
            "    e = \"\\U00e9\";\n"
            "}");
}

TEST(OpenStepText, WritesOtherValuesAsThePhoneDescribedThem) {
  const Json object = {{"i", 7},       {"n", -5},  {"r", 1.5},          {"t", true},
                       {"z", nullptr}, {"s", "😀"}, {"c", "a\nb\t\x01"}, {"d", Json::binary({1, 2, 3, 4, 255})}};
  // Traced: 7 stays bare, while -5 and 1.5 are quoted because of '-' and '.'. true becomes 1, and
  // null becomes a quoted "<null>". The emoji becomes its surrogate pair, and \x01 becomes octal
  // \001. Binary is written as hex in groups of four bytes.
  EXPECT_EQ(description(object),
            "{\n"
            "    c = \"a\\nb\\t\\001\";\n"
            "    d = <01020304 ff>;\n"
            "    i = 7;\n"
            "    n = \"-5\";\n"
            "    r = \"1.5\";\n"
            "    s = \"\\Ud83d\\Ude00\";\n"
            "    t = 1;\n"
            "    z = \"<null>\";\n"
            "}");
}

TEST(OpenStepText, IndentsNestedObjectsAndListsThePhonesWay) {
  const Json object = Json::parse(R"({"errors":["is taken","short"],"data":{"id":1,"tags":[]},"empty":{}})");
  // A nested container follows " = " and the indent of its own level. Its closing bracket sits at
  // the parent's indent. "is taken" is quoted, while "short" stays bare.
  EXPECT_EQ(description(object),
            "{\n"
            "    data =     {\n"
            "        id = 1;\n"
            "        tags =         (\n"
            "        );\n"
            "    };\n"
            "    empty =     {\n"
            "    };\n"
            "    errors =     (\n"
            "        \"is taken\",\n"
            "        short\n"
            "    );\n"
            "}");
  // In a top-level list, a nested object's brace carries the deeper indent, while its closing
  // brace is at the outer indent.
  EXPECT_EQ(description(Json::parse(R"([{"a":1},2])")),
            "(\n"
            "        {\n"
            "        a = 1;\n"
            "    },\n"
            "    2\n"
            ")");
}

TEST(OpenStepText, TopLevelScalarsAreTheirPlainText) {
  // Scalars on their own are never quoted. 100.0 gives "100" and false gives "0".
  EXPECT_EQ(description(Json("a b")), "a b");
  EXPECT_EQ(description(Json(100.0)), "100");
  EXPECT_EQ(description(Json(false)), "0");
  EXPECT_EQ(description(Json(nullptr)), "<null>");
  EXPECT_EQ(description(Json::object()), "{\n}");
  EXPECT_EQ(description(Json::array()), "(\n)");
}

// Ten thousand nested lists. Past some depth the text writes "(...)" instead of going deeper,
// which keeps the output under a million characters.
TEST(OpenStepText, CutsVeryDeepNestingShort) {
  Json deep = Json::array();
  for (int i = 0; i < 10000; ++i) deep = Json::array({std::move(deep)});
  const std::string text = description(deep);
  EXPECT_NE(text.find("(...)"), std::string::npos);
  EXPECT_LT(text.size(), 1'000'000u);
}

TEST(OpenStepText, ParsesQuotedStringsBackToUtf8) {
  const std::pair<std::string, std::string> cases[] = {{R"("\U624b\U673a\U53f7")", "手机号"},
                                                       {R"("\Ud83d\Ude00")", "😀"},
                                                       {R"("\Ud83d")", "\uFFFD"},
                                                       {R"("\U41\u")", "Au"},
                                                       {R"("a\"b\\c\n\t\101")", "a\"b\\c\n\tA"},
                                                       {"  \"手 机\"\n", "手 机"},
                                                       {R"("")", ""}};
  for (const auto& [quoted, text] : cases) EXPECT_EQ(parseQuotedString(quoted), text) << quoted;
}

TEST(OpenStepText, RefusesAnythingButOneWellFormedQuotedString) {
  // Refused: no quotes, no closing quote, a stray inner quote, "\U" with no digits, a trailing
  // backslash, empty text and a lone quote.
  for (const std::string bad : {"abc", "\"abc", "\"a\"b\"", "\"\\U\"", "\"abc\\", "", "\""}) {
    EXPECT_EQ(parseQuotedString(bad), std::nullopt) << bad;
  }
}

TEST(OpenStepText, QuotedTextsReadBackUnchanged) {
  for (const std::string text : {"human_name", "手机号 已被使用", "😀\"\\\n\r\x01\x7f", "a b;c=d"}) {
    const std::string list = description(Json::array({text}));
    // The prefix is 6 characters and the suffix 2, so the item's length is size minus 8.
    const std::string item = list.substr(6, list.size() - 8);  // between "(\n    " and "\n)"
    EXPECT_EQ(parseQuotedString(item), text) << list;
  }
}

}  // namespace
}  // namespace kit::openstep
