/*
 * Drives the shared progress HUD, alerts and animations on ManualLoop's manual clock, so timers
 * fire only when the test advances time. ProgressHud keeps a history of what it showed, Alert
 * keeps the list of alerts on show, and AnimationLog records each animation request. ManualLoop
 * clears all three before each test because they are shared.
 */
#include <gtest/gtest.h>

#include "ManualLoop.h"
#include "platform/ui/View.h"

namespace kit {
namespace {

using Kind = ProgressHud::Kind;

// Binds the singleton, which the fixture's SetUp resets so that each test starts from an empty
// history.
class HudTest : public ManualLoop {
 protected:
  ProgressHud& hud = ProgressHud::shared();
};

// A success shown with blocking set blocks until it goes: it is still up at 1.4 seconds and gone
// by 1.6. Dismissal also ends the blocking, and the history ends with a Dismissed entry with empty
// text.
TEST_F(HudTest, SuccessAndErrorDismissThemselvesOnTheClock) {
  hud.showSuccess("登录成功", true);
  EXPECT_TRUE(hud.isBlocking());
  loop->advance(1.4);
  EXPECT_EQ(hud.kind(), Kind::Success);
  loop->advance(0.2);
  EXPECT_FALSE(hud.isVisible());
  EXPECT_FALSE(hud.isBlocking());
  EXPECT_EQ(hud.history(),
            (std::vector<ProgressHud::Event>{{Kind::Success, "登录成功", true}, {Kind::Dismissed, "", false}}));
}

// The progress message cancels the error's pending dismissal timer, so it is still showing ten
// seconds later; a progress HUD sets no timer of its own. Of the two dismiss calls only the first
// is recorded, giving three history entries.
TEST_F(HudTest, EachCallReplacesThePreviousAndItsTimer) {
  hud.showError("请输入账号", true);
  loop->advance(1.0);
  hud.show("正在登录...", true);
  loop->advance(10);
  EXPECT_EQ(hud.kind(), Kind::Progress);
  EXPECT_EQ(hud.text(), "正在登录...");
  hud.dismiss();
  hud.dismiss();
  EXPECT_EQ(hud.history().size(), 3u);
}

// Empty text shows for 1.5 seconds and 50 characters for 3.5, while 500 characters stop at the
// 5-second ceiling.
TEST(ProgressHud, LongerTextsStayLongerWithinLimits) {
  EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(""), 1.5);
  EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(std::string(50, 'a')), 3.5);
  EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(std::string(500, 'a')), 5.0);
}

using AlertTest = ManualLoop;

// Indices run destructive first, then the other titles, with cancel last. addButton inserts before
// cancel, returns the new button's index 2 and moves cancel to 3.
TEST_F(AlertTest, ActionSheetIndicesRunDestructiveOthersThenCancel) {
  auto sheet = Alert::actionSheet("选择照片", "取消", "相机拍照获取", {"相册获取"});
  EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"相机拍照获取", "相册获取", "取消"}));
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  EXPECT_EQ(sheet->addButton("more"), 2);
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
}

// Answers given before show() or with an index outside the three buttons are ignored, and only the
// first valid answer counts. The handler runs after the alert is hidden.
TEST_F(AlertTest, AnsweringClosesThenCallsTheHandlerOnce) {
  auto alert = Alert::alert("title", "message", "cancel", {"one", "two"});
  std::vector<int> answers;
  alert->setHandler([&](Alert& a, int index) {
    EXPECT_FALSE(a.isVisible());
    answers.push_back(index);
  });
  alert->answer(1);  // not on show yet
  alert->show();
  EXPECT_EQ(Alert::shown().size(), 1u);
  alert->answer(7);
  alert->answer(2);
  alert->answer(2);
  EXPECT_EQ(answers, (std::vector<int>{2}));
  EXPECT_TRUE(Alert::shown().empty());
}

using AnimationTest = ManualLoop;

// The frame change inside the block takes effect immediately; only the completion waits, and it
// gets true once 0.2 seconds have passed on the clock. runUntilIdle alone does not finish it.
TEST_F(AnimationTest, FinalValuesAtOnceAndCompletionAfterTheDuration) {
  auto bar = std::make_shared<View>(Rect{0, 519, 320, 49});
  bool done = false;
  View::animate(
      0.2,
      [&] {
        bar->setFrame({0, 568, 320, 49});
      },
      [&](bool finished) { done = finished; });
  EXPECT_EQ(bar->frame().y(), 568);
  loop->runUntilIdle();
  loop->advance(0.19);
  EXPECT_FALSE(done);
  loop->advance(0.01);
  EXPECT_TRUE(done);
  ASSERT_EQ(AnimationLog::requests().size(), 1u);
  EXPECT_DOUBLE_EQ(AnimationLog::requests()[0].duration, 0.2);
  EXPECT_TRUE(AnimationLog::requests()[0].completed);
}

}  // namespace
}  // namespace kit
