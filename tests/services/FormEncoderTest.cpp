/*
 * Checks FormEncoder's form and query building and NetWorkHelper's address escaping. Keys are
 * sorted ascending, lists become repeated "key[]" pairs in element order, values are
 * percent-encoded with a space as %20, and a query is joined with '?' or '&'.
 */
#include <gtest/gtest.h>

#include "services/FormEncoder.h"
#include "services/NetWorkHelper.h"

namespace shop {
namespace {

TEST(FormEncoder, KeysAscendBracketsAndDotsStayAndValuesAreEscaped) {
  Parameters parameters{
      {"b.c", "x y"}, {"account[password]", "p&=+/?%"}, {"authenticity_token", "t"}, {"q", "星 a"}, {"A", "-._~"}};
  EXPECT_EQ(FormEncoder::encode(parameters),
            "A=-._~&account[password]=p%26%3D%2B%2F%3F%25&authenticity_token=t&b.c=x%20y&q=%E6%98%9F%20a");
}

TEST(FormEncoder, AListGivesOnePairPerElementInItsOrder) {
  Parameters parameters{{"game_ids", std::vector<std::string>{"9", "7"}}, {"authenticity_token", "t"}};
  // authenticity_token sorts before game_ids. The list items keep their own order, 9 then 7, and
  // are not sorted.
  EXPECT_EQ(FormEncoder::encode(parameters), "authenticity_token=t&game_ids[]=9&game_ids[]=7");
  EXPECT_EQ(FormEncoder::pairs(parameters),
            (std::vector<FormEncoder::Pair>{{"authenticity_token", "t"}, {"game_ids[]", "9"}, {"game_ids[]", "7"}}));
}

TEST(FormEncoder, KeysEscapeWhatIsNotKept) {
  // A colon in a key is escaped, even though brackets and dots are kept.
  EXPECT_EQ(FormEncoder::encode(Parameters{{"x:account_id", "1"}}), "x%3Aaccount_id=1");
}

TEST(FormEncoder, QueryIsAddedOnlyWhenThereAreParameters) {
  EXPECT_EQ(FormEncoder::withQuery("http://h/a.json", {}), "http://h/a.json");
  EXPECT_EQ(FormEncoder::withQuery("http://h/a.json", {{"page", "2"}, {"type", "rec"}}),
            "http://h/a.json?page=2&type=rec");
  // An address that already has a query gets the new pairs joined with '&' instead of a second
  // '?'.
  EXPECT_EQ(FormEncoder::withQuery("http://h/c?_=1", {{"x", "1"}}), "http://h/c?_=1&x=1");
}

TEST(NetWorkHelper, EncodingStringEscapesOnlyWhatAnAddressCannotHold) {
  // Spaces and non-ASCII text are escaped, while the characters ":/?&=[]" that give the address
  // its structure stay as they are.
  EXPECT_EQ(NetWorkHelper::encodingString("http://h/a b/星.png?x=1&y=[2]"), "http://h/a%20b/%E6%98%9F.png?x=1&y=[2]");
}

}  // namespace
}  // namespace shop
