/*
 * Calls AppDelegate members that the app itself does not call, after a normal launch. Each test
 * compares only the push-client calls recorded since that launch: SetUp saves the count of calls
 * so far, and newCalls slices the list from there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

using Calls = std::vector<std::string>;

class UncalledDelegateMembers : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    callsBefore = push().calls().size();
  }
  // Copies the calls recorded after SetUp's count; callsBefore must not exceed the current size.
  Calls newCalls() const { return Calls(push().calls().begin() + callsBefore, push().calls().end()); }

  std::size_t callsBefore = 0;
};

TEST_F(UncalledDelegateMembers, SetDeviceTokenKeepsTheTokenAndRegistersIt) {
  appDelegate().setDeviceToken("0a1b2c");
  EXPECT_EQ(appDelegate().deviceToken(), "0a1b2c");
  EXPECT_EQ(newCalls(), Calls{"registerDeviceToken(0a1b2c)"});
}

TEST_F(UncalledDelegateMembers, StopSdkTellsThePushClientTheAppWentToTheBackground) {
  appDelegate().stopSdk();
  EXPECT_EQ(newCalls(), Calls{"enterBackground()"});
}

TEST_F(UncalledDelegateMembers, SendMessagePassesTheBodyToThePushClientAndAnswersItsId) {
  // The push client receives only the body's length. After settle, the returned id must appear in
  // a log line reporting result 0.
  const auto id = appDelegate().sendMessage(kit::Bytes{1, 2, 3});
  settle();
  EXPECT_EQ(newCalls(), Calls{"sendMessage(3 bytes)"});
  EXPECT_FALSE(id.empty());
  const auto lines = logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Received sendmessage:" + id + " result:0"), lines.end());
}

TEST_F(UncalledDelegateMembers, SelectingATabPaintsAGreyStripWithABlackMarkerUnderTheSelectedThird) {
  auto frame = tabs();
  // Selecting index 1 and telling the delegate about it redraws the tab bar background with the
  // marker under the second third.
  frame->setSelectedIndex(1);
  appDelegate().tabBarController_didSelectViewController(*frame, *frame->selectedViewController());
  const auto image = frame->tabBarBackgroundImage();
  ASSERT_NE(image, nullptr);
  const double s = image->scale();
  EXPECT_EQ(image->width(), static_cast<int>(320 * s));
  EXPECT_EQ(image->height(), static_cast<int>(49 * s));
  // Reads a pixel at point coordinates scaled to image pixels; the image measures 320 by 49
  // points.
  const auto at = [&](double x, double y) {
    const auto p = image->pixel(static_cast<int>(x * s), static_cast<int>(y * s));
    return std::vector<int>{p.r, p.g, p.b};
  };
  const std::vector<int> grey{175, 170, 170};
  const std::vector<int> black{0, 0, 0};
  // y 48.5 lies on the bottom strip. x 120 falls inside the second third, about 107 to 213, while
  // x 10 and x 250 fall outside it, and y 20 is above the marker.
  EXPECT_EQ(at(10, 48.5), grey);
  EXPECT_EQ(at(120, 48.5), black);
  EXPECT_EQ(at(120, 20), grey);
  EXPECT_EQ(at(250, 48.5), grey);
}

}  // namespace
}  // namespace shop::testing
