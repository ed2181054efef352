#include "platform/store/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/AtomicFile.h"
#include "platform/store/XmlPropertyList.h"
#include "tests/support/DescriptorsRunOut.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

Json roundTrip(const Json& value) {
  const auto written = PropertyList::toBytes(value);
  if (!written) return "not written";
  return PropertyList::fromBytes(*written).value_or("not read");
}

Bytes plistBytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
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
    EXPECT_EQ(XmlPropertyList::read(*PropertyList::toBytes(value), 256), value) << value.dump();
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
  const auto xml = PropertyList::toBytes(value);
  ASSERT_TRUE(xml);
  EXPECT_EQ(PropertyList::fromBytes(*xml), value);
}

TEST(PropertyList, BinaryKeyHoldingNulIsRefusedNotFatal) {
  EXPECT_EQ(PropertyList::fromBytes(binaryWithKey({0x52, 'a', 'b'})), Json::parse(R"({"ab":"v"})"));
  EXPECT_EQ(PropertyList::fromBytes(binaryWithKey({0x61, 0x4E, 0x2D})), Json::parse(R"({"中":"v"})"));
  const Bytes withNul[] = {{0x52, 'a', 0}, {0x52, 0, 'b'}, {0x62, 0, 'a', 0, 0}, {0x5F, 0x10, 0x02, 'a', 0}};
  for (const Bytes& key : withNul) EXPECT_EQ(PropertyList::fromBytes(binaryWithKey(key)), std::nullopt);
}

// Every character XML 1.0 cannot carry, control characters written raw made a file that only libplist's slow
// reader took: such values are written in the binary form.
std::vector<Json> valuesXmlCannotCarry() {
  std::vector<Json> values = {
      Json::array({{{"title", "\x1b[1m限时\x1b[0m"}, {"content", "<p>&amp;</p>\n"}, {"date", "2015-10-20 09:30"}}}),
      Json{{"key\x01\x1f", "\xEF\xBF\xBE and \xEF\xBF\xBF"}, {"\xEE\x80\x80", "\x0b\x0c\n\t"}},
  };
  for (char control = 1; control < 0x20; ++control) {
    if (control == '\t' || control == '\n' || control == '\r') continue;
    values.push_back(Json::array({std::string("a") + control + "\xEE\x80\x80 中 &lt; " + control}));
  }
  return values;
}

TEST(PropertyList, TextsXmlCannotCarryAreWrittenInTheBinaryFormAndComeBackExactly) {
  for (const Json& value : valuesXmlCannotCarry()) {
    const auto written = PropertyList::toBytes(value);
    ASSERT_TRUE(written) << value.dump();
    const bool binary = std::string_view(reinterpret_cast<const char*>(written->data()), 8) == "bplist00";
    EXPECT_TRUE(binary) << value.dump();
    EXPECT_EQ(PropertyList::fromBytes(*written), value) << value.dump();
  }
  const auto ordinary = PropertyList::toBytes(Json::array({{{"title", "到货\t"}, {"content", "a\r\nb"}}}));
  ASSERT_TRUE(ordinary);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(ordinary->data()), 5), "<?xml");
}

// Messages that share one body, as a store of push messages does. A control character puts the store in the binary
// form, where libplist writes equal texts once: the file is a fraction of what it holds.
Json messagesSharing(int count, const std::string& body) {
  Json messages = Json::array();
  for (int i = 0; i < count; ++i) {
    messages.push_back({{"title", "周末特惠"}, {"date", "2015-10-01 09:" + std::to_string(i)}, {"content", body}});
  }
  return messages;
}

std::string repeated(std::string_view text, std::size_t times) {
  std::string whole;
  for (std::size_t i = 0; i < times; ++i) whole += text;
  return whole;
}

TEST(PropertyList, StoresWhoseMessagesShareTheirBodiesReadBackAsWritten) {
  const std::pair<const char*, Json> cases[] = {
      {"65 sharing 2,000 characters", messagesSharing(65, repeated("weekend sale ", 154) + "\v")},
      {"1,000 sharing 10 KB", messagesSharing(1000, repeated("0123456789", 1000) + "\x01")},
      {"300 sharing 2,000 CJK characters", messagesSharing(300, repeated("周末特惠全场五折", 250) + "\x1f")},
  };
  for (const auto& [what, messages] : cases) {
    const auto written = PropertyList::toBytes(messages);
    ASSERT_TRUE(written) << what;
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(written->data()), 8), "bplist00") << what;
    EXPECT_TRUE(PropertyList::fromBytes(*written) == messages) << what;
  }
}

// Past what a read may build, the binary form is not written at all: the store on disk stays one that reads.
TEST(PropertyList, AStoreSharingTextsPastWhatAReadTakesIsNotWrittenOverTheOneThatReads) {
  shop::testing::TempFolder temp{"kit-store"};
  const auto file = temp / "GTMessage.plist";
  const std::string body = repeated("0123456789", 100'000) + "\x01";
  const Json stored = messagesSharing(30, body);  // 30 MB in texts
  ASSERT_TRUE(PropertyList::writeFile(file, stored));
  EXPECT_FALSE(PropertyList::writeFile(file, messagesSharing(34, body)));
  EXPECT_TRUE(PropertyList::readFile(file) == stored);
}

// Files written before hold those characters raw, as libplist writes them; the XML reader, linear in the size,
// reads them back exactly, private-use characters of the file (as themselves or as references) included.
TEST(PropertyList, RawControlCharactersOfOlderFilesAreReadExactly) {
  for (const Json& value : valuesXmlCannotCarry()) {
    plist_t node = nullptr;
    const Bytes binary = *PropertyList::toBytes(value);
    plist_from_bin(reinterpret_cast<const char*>(binary.data()), static_cast<std::uint32_t>(binary.size()), &node);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const Bytes older(xml, xml + length);
    plist_to_xml_free(xml);
    plist_free(node);
    EXPECT_EQ(XmlPropertyList::read(older, 256), value) << value.dump();
  }
  const std::string references =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><array><string>&#xE000;\x1b&#57345;\xEE\x80\x82"
      "<![CDATA[\x02<]]>\xEF\xBF\xBF</string></array></plist>";
  EXPECT_EQ(XmlPropertyList::read(plistBytesOf(references), 256),
            Json::array({"\xEE\x80\x80\x1b\xEE\x80\x81\xEE\x80\x82\x02<\xEF\xBF\xBF"}));
  const std::string_view withNul("<plist><array><string>a\x1b\0b</string></array></plist>", 48);
  EXPECT_EQ(XmlPropertyList::read(plistBytesOf(withNul), 256), std::nullopt);
}

// libplist's XML reader takes what the linear one refuses (bytes that are no UTF-8, say), but moves the rest of
// the text for each entity: it is asked only about small files.
TEST(PropertyList, OnlySmallFilesAreLeftToTheLenientReader) {
  const auto file = [](std::size_t entities) {
    std::string text = "<plist><array><string>\xff";
    for (std::size_t i = 0; i < entities; ++i) text += "&lt;";
    return plistBytesOf(text + "</string></array></plist>");
  };
  EXPECT_EQ(PropertyList::fromBytes(file(100)), Json::array({"\xff" + std::string(100, '<')}));
  EXPECT_EQ(PropertyList::fromBytes(file(20'000)), std::nullopt);
}

// The files that hung every start declared ten nested entities, each naming the one before ten times, and used the
// last in an attribute: libplist would read past them, libxml2 expanded them into gigabytes. Here each names the
// one before twice, so a reader that expanded them would still finish at once.
std::string nestedEntities() {
  std::string declarations = "<!ENTITY e0 \"lol\">";
  for (int i = 1; i < 10; ++i) {
    const std::string before = "&e" + std::to_string(i - 1) + ";";
    declarations += "<!ENTITY e" + std::to_string(i) + " \"" + before + before + "\">";
  }
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [" + declarations + "]>\n<plist version=\"&e9;\"><dict/></plist>";
}

TEST(PropertyList, ADocumentThatDeclaresEntitiesIsDamaged) {
  shop::testing::TempFolder temp{"kit-store"};
  const std::string inText = "<!DOCTYPE plist [<!ENTITY a \"x\">]><plist><dict><key>k</key><string>&a;</string>";
  const std::string cases[] = {
      nestedEntities(),
      inText + "</dict></plist>",
      inText + "\x01</dict></plist>",
      "<!DOCTYPE plist [<!ENTITY a \"x\">]><plist><dict/></plist>",
      "<!DOCTYPE plist [<!ENTITY % a \"x\">]><plist><dict/></plist>",
      "<!DOCTYPE plist [<!NOTATION n SYSTEM \"n\"><!ENTITY a SYSTEM \"a\" NDATA n>]><plist><dict/></plist>",
      "<!DOCTYPE plist [<!ENTITY lt \"&#38;#60;\">]><plist><dict/></plist>",
  };
  for (const std::string& text : cases) {
    const Bytes file = plistBytesOf(text);
    EXPECT_TRUE(XmlPropertyList::declaresEntities(file)) << text;
    EXPECT_EQ(XmlPropertyList::read(file, 256), std::nullopt) << text;
    ASSERT_TRUE(AtomicFile::write(temp / "User.plist", file));
    EXPECT_EQ(PropertyList::load(temp / "User.plist", Json::value_t::object).state, PropertyList::State::Damaged)
        << text;
  }
  const std::string withoutEntities =
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"
      "<plist><dict><key>k</key><string>&lt;&#x4e2d;</string></dict></plist>";
  EXPECT_FALSE(XmlPropertyList::declaresEntities(plistBytesOf(withoutEntities)));
  EXPECT_EQ(PropertyList::fromBytes(plistBytesOf(withoutEntities)), Json::parse(R"({"k":"<中"})"));
}

// A message may hold megabytes of HTML; libxml2 refuses a CDATA section of over ten million bytes unless told the
// document is huge.
TEST(PropertyList, HugeTextsAreRead) {
  const std::string text(10'000'001, 'h');
  const auto read =
      PropertyList::fromBytes(plistBytesOf("<plist><array><string><![CDATA[" + text + "]]></string></array></plist>"));
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == Json::array({text}));
}

TEST(PropertyList, RefusesWhatItCannotHold) {
  Json deep = Json::array();
  for (int i = 0; i < 300; ++i) deep = Json::array({std::move(deep)});
  const Json cases[] = {Json(),
                        Json::parse(R"({"title":"t","url":null})"),
                        Json::parse(R"([1,[null]])"),
                        Json(std::string("a\0b", 3)),
                        Json{{std::string("k\0", 2), 1}},
                        Json::array({"\xff"}),
                        Json::array({"overlong \xc0\x80"}),
                        Json::array({"surrogate \xed\xa0\x80"}),
                        Json{{"\xfe", "key that is no UTF-8"}},
                        deep};
  for (const Json& value : cases) EXPECT_EQ(PropertyList::toBytes(value), std::nullopt) << value.dump();
}

TEST(PropertyList, UnwritableValueLeavesTheFileAsItWas) {
  shop::testing::TempFolder temp{"kit-store"};
  const auto file = temp / "GTMessage.plist";
  const Json stored = Json::array({{{"title", "旧"}}});
  ASSERT_TRUE(PropertyList::writeFile(file, stored));
  EXPECT_FALSE(PropertyList::writeFile(file, Json::array({{{"title", nullptr}}})));
  EXPECT_EQ(PropertyList::readFile(file), stored);
}

// Out of descriptors, a store cannot be opened, which says nothing of it: it is neither unreadable nor damaged, and
// a write fails as a write, saying why, until descriptors are free again.
TEST(PropertyList, WhenDescriptorsRunOutAStoreIsNotOpenedAndAWriteFailsAsAWrite) {
  shop::testing::TempFolder temp{"kit-store"};
  const auto file = temp / "User.plist";
  const Json stored = {{"username", "a"}};
  ASSERT_TRUE(PropertyList::writeFile(file, stored));
  std::string reason;
  {
    const shop::testing::DescriptorsRunOut exhausted;
    EXPECT_EQ(PropertyList::load(file, Json::value_t::object).state, PropertyList::State::NotOpened);
    const auto written = PropertyList::writeFile(file, {{"username", "b"}});
    EXPECT_FALSE(written.isRefused());
    reason = written.reason();
  }
  EXPECT_EQ(reason, "Too many open files");
  EXPECT_EQ(PropertyList::readFile(file), stored);
  EXPECT_FALSE(std::filesystem::exists(temp / "User.plist.damaged"));
  EXPECT_TRUE(PropertyList::writeFile(file, {{"username", "b"}}));
  EXPECT_EQ(PropertyList::load(file, Json::value_t::object).value, (Json{{"username", "b"}}));
}

// A load takes its answer from its own open: when that one fails for want of a descriptor, the store is not opened,
// however a second look would find it, and never damaged.
TEST(PropertyList, AStoreWhoseOwnOpenFailsForWantOfADescriptorIsNotOpenedAndOtherwiseRead) {
  shop::testing::TempFolder temp{"kit-store"};
  const auto file = temp / "GTMessage.plist";
  const Json stored = Json::array({{{"title", "t"}}});
  ASSERT_TRUE(PropertyList::writeFile(file, stored));
  for (const int failing : {1, 2}) {
    const shop::testing::FailingOpens opens(file.filename(), shop::testing::FailingOpens::Of::Reading, EMFILE,
                                            {failing});
    const auto loaded = PropertyList::load(file, Json::value_t::array);
    if (opens.failed() == 1) {
      EXPECT_EQ(loaded.state, PropertyList::State::NotOpened);
    } else {
      EXPECT_EQ(loaded.state, PropertyList::State::Read);
      EXPECT_EQ(loaded.value, stored);
    }
  }
  EXPECT_EQ(PropertyList::readFile(file), stored);
}

TEST(PropertyList, AWriteSaysWhyItWasNotDone) {
  shop::testing::TempFolder temp{"kit-store"};
  const auto file = temp / "GTMessage.plist";
  const std::string shared = std::string(64 * 1024, 'x') + "\v";
  const auto sharing = [&](int times) {
    Json records = Json::array();
    for (int i = 0; i < times; ++i) records.push_back({{"content", shared}});
    return records;
  };
  const auto refused = PropertyList::writeFile(file, Json::array({{{"title", nullptr}}}));
  EXPECT_TRUE(refused.isRefused());
  const auto overBudget = PropertyList::writeFile(file, sharing(513));
  EXPECT_FALSE(overBudget.isRefused());
  EXPECT_EQ(overBudget.reason(), "over the size budget of a store");
  EXPECT_TRUE(PropertyList::writeFile(file, sharing(500)));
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
