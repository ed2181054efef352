/*
 * Checks avatarAddress, which prefixes an avatar path with the configured API base address unless
 * the path begins with http.
 */
#include "services/avatarAddress.h"

#include <gtest/gtest.h>

#include "platform/device/Settings.h"

namespace shop {
namespace {

// The constructor installs the base address every case expects, and the destructor resets settings
// so later tests do not see it.
class AvatarAddress : public ::testing::Test {
 protected:
  AvatarAddress() {
    kit::Settings settings;
    settings.apiBaseUrl = "http://shop.test:8080";
    kit::Settings::setCurrent(settings);
  }
  ~AvatarAddress() override { kit::Settings::setCurrent({}); }
};

// The test is on the literal prefix http, so httpfoo is kept as is. Joining adds no slash: a
// relative path lands straight after the port, and empty text gives the base alone.
TEST_F(AvatarAddress, IsAPathOnTheApiServerUnlessItBeginsWithHttp) {
  struct Case {
    std::string avatar;
    std::string address;
  };
  for (const auto& c :
       {Case{"/uploads/a.jpg", "http://shop.test:8080/uploads/a.jpg"},
        Case{"http://cdn.test/a.jpg", "http://cdn.test/a.jpg"},
        Case{"https://cdn.test/a.jpg", "https://cdn.test/a.jpg"}, Case{"httpfoo", "httpfoo"},
        Case{"avatar/http.jpg", "http://shop.test:8080avatar/http.jpg"}, Case{"", "http://shop.test:8080"}}) {
    EXPECT_EQ(avatarAddress(c.avatar), c.address) << c.avatar;
  }
}

}  // namespace
}  // namespace shop
