/*
 * Checks the string_tools helpers and FieldErrorText, which turn the server's described-object
 * field errors into display text. replaceString keeps the decoded value after the last equals
 * sign. replaceUnicode decodes escaped line breaks and code points. FieldErrorText puts the
 * human_name piece before the message piece and leaves other text as it is.
 */
#include "services/StringTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/FieldErrorText.h"

namespace shop {
namespace {

// Accepts an optional sign and ASCII digits with surrounding whitespace, with no upper bound on
// size. Rejects inner blanks, fractions, hex, a lone or detached sign, and non-ASCII digits.
TEST(StringTools, IsIntTakesOneWholeNumberWithBlanksAround) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"42", true}, {" 42 \n", true}, {"-7", true},   {"+7", true},   {"99999999999999999999", true},
      {"", false},  {"  ", false},    {"4 2", false}, {"42a", false}, {"4.2", false},
      {"-", false}, {"- 7", false},   {"٤٢", false},  {"0x1F", false}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(string_tools::isInt(text), expected) << '"' << text << '"';
}

TEST(StringTools, ReplaceStringKeepsTheDecodedValueAfterTheLastEqualsSign) {
  EXPECT_EQ(string_tools::replaceString(R"(    "human_name" = "\U624b\U673a\U53f7")"), "手机号");
  EXPECT_EQ(string_tools::replaceString(R"(message = "a=b = c")"), "c");
  EXPECT_EQ(string_tools::replaceString(R"(    message = "\u5df2 used")"), "已used");
  EXPECT_EQ(string_tools::replaceString("message =     (\n        \"\\U5df2\",\n        taken\n    )"), "已,taken");
}

// A trailing backslash leaves an escape that cannot be decoded, so the whole result is absent.
TEST(StringTools, ReplaceStringOfATextThatDoesNotDecodeIsAbsent) {
  EXPECT_EQ(string_tools::replaceString(R"(message = broken\)"), std::nullopt);
}

TEST(StringTools, ReplaceUnicodeTurnsEscapedLineBreaksIntoOne) {
  EXPECT_EQ(string_tools::replaceUnicode(R"(first\\r\\nsecond)"), "first\nsecond");
  EXPECT_EQ(string_tools::replaceUnicode(R"(say "hi" \ud83d\ude00)"), "say \"hi\" 😀");
}

TEST(FieldErrorText, NamesTheFieldBeforeTheServersMessage) {
  const std::string described =
      "{\n    \"human_name\" = \"\\U624b\\U673a\\U53f7\";\n"
      "    message = \"\\U5df2\\U88ab\\U4f7f\\U7528\";\n}";
  EXPECT_EQ(FieldErrorText(described), "手机号已被使用");
}

// When a key repeats, the last one wins. A value is cut at its first semicolon even inside quotes,
// and a value that fails to decode gives empty text rather than the raw input.
TEST(FieldErrorText, LaterPiecesWinAndAValueIsCutAtASemicolon) {
  EXPECT_EQ(FieldErrorText("message = first; message = \"sec;ond\""), "sec");
  EXPECT_EQ(FieldErrorText("\"human_name\" = Phone"), "Phone");
  EXPECT_EQ(FieldErrorText("message = broken\\"), "");
}

// Text not in described form is shown as is; absent and empty input both give empty text.
TEST(FieldErrorText, OtherMessagesShowUnchanged) {
  EXPECT_EQ(FieldErrorText("网络通信错误，数据异常"), "网络通信错误，数据异常");
  EXPECT_EQ(FieldErrorText(std::nullopt), "");
  EXPECT_EQ(FieldErrorText(""), "");
}

}  // namespace
}  // namespace shop
