/*
 * Tests converting file paths to file URLs and back. Spaces, '%' and non-ASCII UTF-8 bytes are
 * percent-encoded, a "localhost" host is accepted, and other schemes or malformed escapes give
 * nullopt.
 */
#include "platform/core/FileUrl.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(FileUrlTest, APathAndItsAddressTurnIntoEachOther) {
  EXPECT_EQ(fileUrl("/tmp/a b/ü%.mov"), "file:///tmp/a%20b/%C3%BC%25.mov");
  EXPECT_EQ(filePathOfUrl("file:///tmp/a%20b/%C3%BC%25.mov"), "/tmp/a b/ü%.mov");
  EXPECT_EQ(filePathOfUrl("file://localhost/tmp/x.mov"), "/tmp/x.mov");
  EXPECT_EQ(filePathOfUrl("http://host/x.mov"), std::nullopt);
  // Both a cut-off escape and a non-hex escape are refused.
  EXPECT_EQ(filePathOfUrl("file:///tmp/%2"), std::nullopt);
  EXPECT_EQ(filePathOfUrl("file:///tmp/%zz"), std::nullopt);
}

}  // namespace
}  // namespace kit
