#include "platform/store/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/XmlPropertyList.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

Json roundTrip(const Json& value) {
  const auto xml = PropertyList::toXml(value);
  if (!xml) return "not written";
  return PropertyList::fromBytes(*xml).value_or("not read");
}

TEST(PropertyList, ValuesComeBackUnchangedWithMemberOrderKept) {
  const Json cases[] = {
      Json::array({Json::parse(R"({"nick_name":"玩家一号","account_id":"1024","token":"a&b<c>\"d'"})")}),
      Json::parse(R"({"z":"\u0001\u0002\t\r\n\u001f\u007f","a":" lead and trail ","m":""})"),
      Json::parse(R"({"outer":{"list":[1,-5,0.1,true,false,[],{}],"empty":{}},"after":[[["深"]]]})"),
      Json::parse(R"({"big":9007199254740993,"neg":-9223372036854775808,"real":1e300,"tiny":5e-324})"),
      Json{{"cookies", Json::binary({0, 1, 2, 0xff, '<', '&'})}, {"empty", Json::binary({})}},
      Json::array(),
      Json::object(),
      Json("手机号 😀"),
  };
  for (const Json& value : cases) EXPECT_EQ(roundTrip(value), value) << value.dump();
}

// The fast reader of XML files answers what libplist answers, without falling back to it.
TEST(PropertyList, TheXmlReaderReadsWhatLibplistWrites) {
  const Json cases[] = {
      Json::array({Json::parse(R"({"nick_name":"玩家一号","account_id":"1024","token":"a&b<c>\"d'"})")}),
      Json::parse(R"({"a":" lead and trail ","m":"","html":"<p class=\"x\">&amp;</p>\n"})"),
      Json::parse(R"({"outer":{"list":[1,-5,0.1,true,false,[],{}],"empty":{}},"after":[[["深"]]]})"),
      Json::parse(R"({"big":9007199254740993,"neg":-9223372036854775808,"real":1e300,"tiny":5e-324})"),
      Json{{"cookies", Json::binary({0, 1, 2, 0xff, '<', '&'})},
           {"one", Json::binary({7})},
           {"empty", Json::binary({})}},
      Json::array(),
      Json::object(),
      Json("手机号 😀"),
  };
  for (const Json& value : cases) {
    EXPECT_EQ(XmlPropertyList::read(*PropertyList::toXml(value), 256), value) << value.dump();
  }
  const std::string dated = "<?xml version=\"1.0\"?><plist><date>2015-10-20T09:30:00Z</date></plist>";
  EXPECT_EQ(XmlPropertyList::read(Bytes(dated.begin(), dated.end()), 256), std::nullopt);
}

TEST(PropertyList, ReadsBinaryPropertyLists) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, "cartnum", plist_new_string("3"));
  plist_dict_set_item(dict, "isCountdown", plist_new_bool(1));
  char* raw = nullptr;
  uint32_t length = 0;
  plist_to_bin(dict, &raw, &length);
  const Bytes binary(raw, raw + length);
  plist_to_bin_free(raw);
  plist_free(dict);
  EXPECT_EQ(PropertyList::fromBytes(binary), Json::parse(R"({"cartnum":"3","isCountdown":true})"));
}

// A binary property list of one dictionary whose only key is the given text object (marker and bytes), valued "v".
Bytes binaryWithKey(const Bytes& key) {
  Bytes file = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 0x01, 0x02};
  file.insert(file.end(), key.begin(), key.end());
  const auto valueAt = static_cast<std::uint8_t>(file.size());
  file.insert(file.end(), {0x51, 'v'});
  const auto tableAt = static_cast<std::uint8_t>(file.size());
  file.insert(file.end(), {8, 11, valueAt});
  file.insert(file.end(), {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0});
  file.insert(file.end(), {0, 0, 0, 0, 0, 0, 0, tableAt});
  return file;
}

TEST(PropertyList, CarriageReturnsComeBackAsWritten) {
  const Json value = Json::parse(R"({"a\r\nb": ["line\r", "\r\r\n"]})");
  const auto xml = PropertyList::toXml(value);
  ASSERT_TRUE(xml);
  EXPECT_EQ(PropertyList::fromBytes(*xml), value);
}

TEST(PropertyList, BinaryKeyHoldingNulIsRefusedNotFatal) {
  EXPECT_EQ(PropertyList::fromBytes(binaryWithKey({0x52, 'a', 'b'})), Json::parse(R"({"ab":"v"})"));
  EXPECT_EQ(PropertyList::fromBytes(binaryWithKey({0x61, 0x4E, 0x2D})), Json::parse(R"({"中":"v"})"));
  const Bytes withNul[] = {{0x52, 'a', 0}, {0x52, 0, 'b'}, {0x62, 0, 'a', 0, 0}, {0x5F, 0x10, 0x02, 'a', 0}};
  for (const Bytes& key : withNul) EXPECT_EQ(PropertyList::fromBytes(binaryWithKey(key)), std::nullopt);
}

TEST(PropertyList, RefusesWhatItCannotHold) {
  Json deep = Json::array();
  for (int i = 0; i < 300; ++i) deep = Json::array({std::move(deep)});
  const Json cases[] = {Json(),
                        Json::parse(R"({"title":"t","url":null})"),
                        Json::parse(R"([1,[null]])"),
                        Json(std::string("a\0b", 3)),
                        Json{{std::string("k\0", 2), 1}},
                        deep};
  for (const Json& value : cases) EXPECT_EQ(PropertyList::toXml(value), std::nullopt) << value.dump();
}

TEST(PropertyList, UnwritableValueLeavesTheFileAsItWas) {
  shop::testing::TempFolder temp{"kit-store"};
  const auto file = temp / "GTMessage.plist";
  const Json stored = Json::array({{{"title", "旧"}}});
  ASSERT_TRUE(PropertyList::writeFile(file, stored));
  EXPECT_FALSE(PropertyList::writeFile(file, Json::array({{{"title", nullptr}}})));
  EXPECT_EQ(PropertyList::readFile(file), stored);
}

TEST(PropertyList, UnreadableInputAnswersNone) {
  shop::testing::TempFolder temp{"kit-store"};
  const std::string texts[] = {"", "not a plist", "<?xml version=\"1.0\"?><plist><dict><key>a</key>", "bplist00"};
  for (const std::string& text : texts) {
    EXPECT_EQ(PropertyList::fromBytes(Bytes(text.begin(), text.end())), std::nullopt) << text;
  }
  EXPECT_EQ(PropertyList::readFile(temp / "missing.plist"), std::nullopt);
}

}  // namespace
}  // namespace kit
