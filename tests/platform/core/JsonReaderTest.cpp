#include "platform/core/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

std::string nested(int depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReader, RefusesNestingDeeperThanTheLimitBeforeBuildingIt) {
  EXPECT_TRUE(JsonReader::read(nested(JsonReader::kMaxDepth)).value);
  EXPECT_EQ(JsonReader::read(nested(JsonReader::kMaxDepth + 1)).refusal, JsonRefusal::TooDeep);
  // Deep enough to crash anything that recurses over the value.
  std::string deepObject;
  for (int i = 0; i < 100000; ++i) deepObject += R"({"a":)";
  deepObject += "1" + std::string(100000, '}');
  const auto reading = JsonReader::read(deepObject);
  EXPECT_FALSE(reading.value);
  EXPECT_EQ(reading.refusal, JsonRefusal::TooDeep);
}

TEST(JsonReader, BracketsInsideTextsDoNotNest) {
  const std::string text = R"({"a": ")" + nested(1000) + R"("})";
  EXPECT_EQ(JsonReader::read(text).value, Json::parse(text));
}

TEST(JsonReader, RefusesWhatIsNotJson) {
  for (const char* text : {"", "{", R"({"a":})", "[1,]", "nul", "{} x", "\xff"}) {
    const auto reading = JsonReader::read(std::string(text));
    EXPECT_FALSE(reading.value) << text;
    EXPECT_EQ(reading.refusal, JsonRefusal::Unreadable) << text;
  }
}

// The same value as the JSON library's own reader gives, member order and repeated keys included.
TEST(JsonReader, ReadsAsTheLibraryDoes) {
  std::string many = "{";
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i % 30) + "\":" + std::to_string(i) + ",";
  many += R"("z":{"b":1,"a":[1,2.5,"x",null,true],"b":{"c":2}}})";
  // Past the size where an object grows in large steps, with keys repeated up to three times.
  std::string large = "{";
  for (int i = 0; i < 6000; ++i) large += "\"k" + std::to_string(i % 2500) + "\":{\"v\":" + std::to_string(i) + "},";
  large += R"("k7":[]})";
  for (const std::string& text : {many, large, std::string(R"({"b":1,"a":2,"b":3})"), std::string(R"([{"x":1},{}])"),
                                  std::string("\"text\""), std::string("-12"), std::string("18446744073709551615")}) {
    const auto reading = JsonReader::read(text);
    ASSERT_TRUE(reading.value) << text;
    EXPECT_EQ(reading.value->dump(), Json::parse(text).dump()) << text;
  }
}

// Large enough that repeated keys are found by sorting the hashes in passes; the library's own reader would take
// minutes here, so the expectation is spelled out.
TEST(JsonReader, VeryLargeObjectKeepsOrderAndTakesTheLastValueOfARepeatedKey) {
  constexpr int kCount = 70000;
  std::string text = "{";
  for (int i = 0; i < kCount; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k5":"last","k69999":{"v":1},"k5":"later"})";
  const auto reading = JsonReader::read(text);
  ASSERT_TRUE(reading.value);
  const auto& object = *reading.value;
  ASSERT_EQ(object.size(), static_cast<std::size_t>(kCount));
  int i = 0;
  for (const auto& [key, value] : object.items()) {
    ASSERT_EQ(key, "k" + std::to_string(i)) << i;
    if (i != 5 && i != kCount - 1) {
      ASSERT_EQ(value, i);
    }
    ++i;
  }
  EXPECT_EQ(object["k5"], "later");
  EXPECT_EQ(object["k69999"], Json({{"v", 1}}));
}

TEST(JsonReader, ReadsBytes) {
  const std::string text = R"({"title":"标题"})";
  const auto reading = JsonReader::read(Bytes(text.begin(), text.end()));
  ASSERT_TRUE(reading.value);
  EXPECT_EQ((*reading.value)["title"], "标题");
}

}  // namespace
}  // namespace kit
