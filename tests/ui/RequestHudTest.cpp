/*
 * Checks the HUD callbacks made for network requests. Progress shows its text and blocks until
 * dismissed. Failure callbacks show the message as an error, reading an escaped field-error form
 * as its plain message. The data-error call shows a fixed message.
 */
#include "ui/RequestHud.h"

#include <gtest/gtest.h>

#include "tests/ui/UiTest.h"

namespace shop {
namespace {

using Kind = kit::ProgressHud::Kind;

class RequestHudTest : public UiTest {
 protected:
  kit::ProgressHud& hud = kit::ProgressHud::shared();
};

TEST_F(RequestHudTest, ProgressBlocksWithItsTextUntilTheEnd) {
  // Progress returns a callback, and the HUD appears only when that callback is invoked.
  RequestHud::progress("正在加载")({});
  EXPECT_EQ(hud.kind(), Kind::Progress);
  EXPECT_EQ(hud.text(), "正在加载");
  EXPECT_TRUE(hud.isBlocking());
  RequestHud::dismiss()(std::nullopt);
  EXPECT_FALSE(hud.isVisible());
}

TEST_F(RequestHudTest, FailuresShowTheMessageAsItCameOrAsAFieldError) {
  // A field error arrives as a key-value text with escaped characters, and only its message part
  // should appear as plain text.
  const std::string fieldMessage =
      "{\"human_name\" = \"\\U624b\\U673a\\U53f7\"; message = \"\\U5df2\\U88ab\\U4f7f\\U7528\";}";
  struct Case {
    NetCallbacks::FailureFn failure;
    std::optional<std::string> message;
    std::string shown;
  };
  for (const auto& c :
       {Case{RequestHud::showFailure(), "密码错误", "密码错误"}, Case{RequestHud::showFailure(), std::nullopt, ""},
        Case{RequestHud::showFieldError(), fieldMessage, "手机号已被使用"},
        Case{RequestHud::showFieldError(), "密码错误", "密码错误"},
        Case{RequestHud::showFieldError(), std::nullopt, ""}}) {
    // Only the second of the three optional arguments, the message, matters for what is shown.
    c.failure(std::nullopt, c.message, std::nullopt);
    EXPECT_EQ(hud.kind(), Kind::Error);
    EXPECT_EQ(hud.text(), c.shown);
    EXPECT_TRUE(hud.isBlocking());
  }
}

TEST_F(RequestHudTest, DataErrorSaysTheReplyWasUnreadable) {
  RequestHud::showDataError();
  EXPECT_EQ(hud.kind(), Kind::Error);
  EXPECT_EQ(hud.text(), "网络通信错误，数据异常");
  EXPECT_TRUE(hud.isBlocking());
}

}  // namespace
}  // namespace shop
