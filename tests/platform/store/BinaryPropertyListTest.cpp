#include "platform/store/BinaryPropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/PropertyList.h"
#include "tests/support/BinaryPlistBuilder.h"

namespace kit {
namespace {

using shop::testing::BinaryPlistBuilder;

Json nestedLists(int levels) {
  Json value = Json::array();
  for (int i = 1; i < levels; ++i) value = Json::array({std::move(value)});
  return value;
}

// libplist builds the whole tree, by recursion, before the nesting can be looked at: 90,000 levels (810 KB)
// overflowed the stack. The limit is the one every value meets: 257 levels, the top at level 0.
TEST(BinaryPropertyList, NestingIsCheckedBeforeLibplistBuildsTheTree) {
  EXPECT_EQ(PropertyList::fromBytes(BinaryPlistBuilder::nestedArrays(90'000)), std::nullopt);
  EXPECT_EQ(PropertyList::fromBytes(BinaryPlistBuilder::nestedArrays(258)), std::nullopt);
  EXPECT_EQ(PropertyList::fromBytes(BinaryPlistBuilder::nestedArrays(257)), nestedLists(257));
  EXPECT_EQ(PropertyList::toBytes(nestedLists(258)), std::nullopt);
}

BinaryPlistBuilder build(std::initializer_list<Bytes> objects) {
  BinaryPlistBuilder builder;
  for (const Bytes& object : objects) builder.add(object);
  return builder;
}

// Arrays that each refer twice to the next: 40 of them build into 2^40 nodes, which libplist tried.
Bytes doublingChain(std::uint32_t length) {
  BinaryPlistBuilder builder;
  for (std::uint32_t i = 0; i + 1 < length; ++i) builder.add(BinaryPlistBuilder::container(0xA, {i + 1, i + 1}));
  builder.add(BinaryPlistBuilder::container(0xA, {}));
  return builder.build();
}

TEST(BinaryPropertyList, ReferencesThatDoNotAddUpAreRefused) {
  using B = BinaryPlistBuilder;
  const Bytes key = {0x51, 'k'};
  Bytes offsetOutside = build({B::container(0xA, {1}), key}).build();
  offsetOutside[offsetOutside.size() - 32 - 1] = 0xF0;  // the second object's offset, past the end
  const std::pair<const char*, Bytes> cases[] = {
      {"an array holding itself", build({B::container(0xA, {0})}).build()},
      {"two arrays holding each other", build({B::container(0xA, {1}), B::container(0xA, {0})}).build()},
      {"a dictionary whose value is itself", build({B::container(0xD, {1, 0}), key}).build()},
      {"a dictionary whose key is itself", build({B::container(0xD, {0, 1}), key}).build()},
      {"a reference past the last object", build({B::container(0xA, {2}), key}).build()},
      {"a top object past the last", build({key}).build(1)},
      {"more objects than the offset table holds", build({key}).build(0, 1000)},
      {"an offset past the end of the file", offsetOutside},
      {"more entries than the file has room for", build({Bytes{0xAF, 0x10, 0x7F, 0, 0, 0, 1}, key}).build()},
      {"a chain building into 2^40 nodes", doublingChain(41)},
  };
  for (const auto& [what, file] : cases) {
    EXPECT_FALSE(BinaryPropertyList::isBuildable(file, 256)) << what;
    EXPECT_EQ(PropertyList::fromBytes(file), std::nullopt) << what;
  }
}

TEST(BinaryPropertyList, SharedObjectsAreReadWhereverTheyAreReferred) {
  using B = BinaryPlistBuilder;
  const Bytes file = build({B::container(0xA, {1, 1, 2, 2}), {0x51, 's'}, B::container(0xA, {1})}).build();
  EXPECT_EQ(PropertyList::fromBytes(file), Json::parse(R"(["s","s",["s"],["s"]])"));
  EXPECT_EQ(PropertyList::fromBytes(doublingChain(4)), Json::parse("[[[[],[]],[[],[]]],[[[],[]],[[],[]]]]"));
  // libplist writes equal data once or twice as the addresses of its nodes fall: both read alike.
  const Bytes datum = B::scalar(0x4, "\x01\xff");
  const Json twice = {{"a", Json::binary({1, 0xff})}, {"b", Json::binary({1, 0xff})}};
  EXPECT_EQ(PropertyList::fromBytes(build({B::container(0xD, {1, 2, 3, 3}), {0x51, 'a'}, {0x51, 'b'}, datum}).build()),
            twice);
  EXPECT_EQ(
      PropertyList::fromBytes(build({B::container(0xD, {1, 2, 3, 4}), {0x51, 'a'}, {0x51, 'b'}, datum, datum}).build()),
      twice);
}

// A list naming one text of the given size the given number of times.
Bytes textNamed(std::size_t size, std::uint32_t times) {
  using B = BinaryPlistBuilder;
  return build({B::container(0xA, std::vector<std::uint32_t>(times, 1)), B::scalar(0x5, std::string(size, 't'))})
      .build();
}

// libplist copies a text or data object at every reference: 77 KB naming one 64 KiB text 12,000 times built
// 1.5 GB. What the tree holds in texts and data is bounded by a budget, or for a file of over a megabyte by 32
// bytes for each of its bytes.
TEST(BinaryPropertyList, TextsAndDataNamedOverAndOverAreRefusedPastTheBudgetOrThirtyTwoTimesALargeFile) {
  constexpr std::size_t kKiB = 1024, kMiB = 1024 * kKiB;
  struct Case {
    std::size_t textSize;
    std::uint32_t times;
    bool buildable;
  };
  const Case cases[] = {
      {64 * kKiB, 512, true},      // the budget exactly: 32 MiB from a file of 66 KB
      {64 * kKiB, 513, false},     // a text past it
      {64 * kKiB, 12'000, false},  // 750 MiB
      {2 * kMiB, 32, true},        // 64 MiB, 32 times a file of a little over 2 MiB
      {2 * kMiB, 33, false},       // past 32 times
  };
  for (const auto& [textSize, times, buildable] : cases) {
    EXPECT_EQ(BinaryPropertyList::isBuildable(textNamed(textSize, times), 256), buildable)
        << times << " times " << textSize << " bytes";
  }
  EXPECT_EQ(PropertyList::fromBytes(textNamed(64 * kKiB, 513)), std::nullopt);
  EXPECT_EQ(PropertyList::fromBytes(textNamed(1000, 3)),
            Json::array({std::string(1000, 't'), std::string(1000, 't'), std::string(1000, 't')}));

  // Every kind of text and data counts, wherever it is named from: each case holds over 32 MiB.
  const std::vector<std::uint32_t> keys(600, 1), values(600, 2);
  std::vector<std::uint32_t> dictionary = keys;
  dictionary.insert(dictionary.end(), values.begin(), values.end());
  std::string wide;
  for (std::size_t i = 0; i < 32 * kKiB; ++i) wide += "\x96\x50";  // 限
  using B = BinaryPlistBuilder;
  const std::pair<const char*, Bytes> refused[] = {
      {"data", build({B::container(0xA, keys), B::scalar(0x4, std::string(64 * kKiB, '\0'))}).build()},
      {"a UTF-16 text", build({B::container(0xA, keys), B::scalar(0x6, wide)}).build()},
      {"a key",
       build({B::container(0xD, dictionary), B::scalar(0x5, std::string(64 * kKiB, 'k')), {0x51, 'v'}}).build()},
      {"a list naming a list naming a text",
       build({B::container(0xA, std::vector<std::uint32_t>(30, 1)),
              B::container(0xA, std::vector<std::uint32_t>(30, 2)), B::scalar(0x5, std::string(64 * kKiB, 't'))})
           .build()},
  };
  for (const auto& [what, file] : refused) EXPECT_FALSE(BinaryPropertyList::isBuildable(file, 256)) << what;
}

}  // namespace
}  // namespace kit
