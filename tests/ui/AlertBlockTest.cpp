/*
 * Tests alert_block's helpers around kit::Alert: the order of the shown alert's buttons, which
 * callback each button reaches and with which index, reading and replacing callbacks, and how long
 * the alert keeps them. Callbacks append to heard, which each check compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UiTest.h"
#include "ui/AlertBlock.h"

namespace shop {
namespace {

class AlertBlockTest : public UiTest {
 protected:
  // Buttons 一 and 二 follow the optional cancel title. The dismiss callback records its index, and
  // the cancel callback records "cancel".
  std::shared_ptr<kit::Alert> make(std::optional<std::string> cancel) {
    return alert_block::alertViewWithTitle(
        "提示", "确定吗", std::move(cancel), {"一", "二"},
        [this](int index) { heard.push_back(std::to_string(index)); }, [this] { heard.push_back("cancel"); });
  }

  std::vector<std::string> heard;
};

TEST_F(AlertBlockTest, IsShownWithTheCancelButtonFirstAndTheOthersInOrder) {
  auto alert = make("取消");
  EXPECT_EQ(kit::Alert::shown(), std::vector<std::shared_ptr<kit::Alert>>{alert});
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), "确定吗");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "一", "二"}));
}

TEST_F(AlertBlockTest, ButtonsReportThroughTheirCallbacks) {
  struct Case {
    std::optional<std::string> cancel;
    int button;
    std::string heard;
  };
  // With a cancel button, button 0 reaches the cancel callback and each later button reaches the
  // dismiss callback with its number minus one. Without a cancel button, button 0 reaches the
  // dismiss callback with -1.
  for (const auto& c : {Case{"取消", 0, "cancel"}, Case{"取消", 1, "0"}, Case{"取消", 2, "1"},
                        Case{std::nullopt, 0, "-1"}, Case{std::nullopt, 1, "0"}}) {
    heard.clear();
    auto alert = make(c.cancel);
    alert->answer(c.button);
    EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.button;
    EXPECT_FALSE(alert->isVisible());
  }
}

TEST_F(AlertBlockTest, CallbacksCanBeReadAndReplaced) {
  auto alert = make("取消");
  ASSERT_TRUE(alert_block::dismissBlock(*alert));
  ASSERT_TRUE(alert_block::cancelBlock(*alert));
  alert_block::setDismissBlock(*alert, [this](int index) { heard.push_back("new " + std::to_string(index)); });
  alert_block::setCancelBlock(*alert, nullptr);
  // With the cancel callback cleared, calling the delegate method for button 0 records nothing.
  // Answering 2 then reaches the new dismiss callback with 1.
  alert_block::alertView_didDismissWithButtonIndex(*alert, 0);
  alert->answer(2);
  EXPECT_EQ(heard, std::vector<std::string>{"new 1"});
}

TEST_F(AlertBlockTest, AlertWithoutCallbacksClosesQuietly) {
  auto alert = alert_block::alertViewWithTitle("提示", "", "好", {"再试"}, nullptr, nullptr);
  EXPECT_FALSE(alert_block::dismissBlock(*alert));
  alert->answer(1);
  EXPECT_FALSE(alert->isVisible());
  auto other = make("取消");
  other->answer(0);
  EXPECT_EQ(heard, std::vector<std::string>{"cancel"});
}

TEST_F(AlertBlockTest, CallbacksAreReleasedWithTheAlert) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> held = token;
  auto alert = alert_block::alertViewWithTitle(
      "提示", "", "好", {}, [token](int) {}, nullptr);
  token.reset();
  alert->answer(0);
  // The alert still holds its callback after being answered, so the captured token lives until the
  // alert itself is released.
  EXPECT_FALSE(held.expired());
  alert.reset();
  EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace shop
