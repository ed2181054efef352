#include "platform/store/BinaryPropertyList.h"

#include <gtest/gtest.h>

#include <string>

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
}

}  // namespace
}  // namespace kit
