/*
 * Tests who gets a tap on the screen: a button, the screen's own tap recognizer, a text field, or
 * a row that handles taps. Each tap's outcome is read from TouchDispatch. The fixture stacks a
 * button at the top, a text field at y 100, and a Row at y 200 whose tap area is covered by a
 * content subview. The screen's recognizer counts endEditing. Filter records the identifier of
 * every touched view it is asked about. A final test drives a pan recognizer with a delegate that
 * may refuse to begin.
 */
#include "platform/ui/TouchDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

namespace kit {
namespace {

// A row that records its selection, as a table does through handleTap.
class Row : public View {
 public:
  using View::View;
  // Returning true claims the tap and counts it as a selection.
  bool handleTap(const std::shared_ptr<View>&, Point) override {
    ++selections;
    return true;
  }
  int selections = 0;
};

// Refuses taps that land in text fields or in a row's content, as the base screen's end-editing filter does.
class Filter : public GestureRecognizerDelegate {
 public:
  bool gestureRecognizer_shouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
    asked.push_back(touch.view->identifier());
    // Refuses any TextField and the view with identifier "content". Every other touch goes to the
    // recognizer.
    return !std::dynamic_pointer_cast<TextField>(touch.view) && touch.view->identifier() != "content";
  }
  std::vector<std::string> asked;
};

class TouchPrecedence : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    screen->addSubview(button);
    screen->addSubview(field);
    screen->addSubview(row);
    row->addSubview(content);
    content->setIdentifier("content");
    button->addTarget(this, "click", [&](Control&) { ++clicks; });
    tap->addTarget(this, "setEndEdingAction", [&](GestureRecognizer&) { ++endEditing; });
    screen->addGestureRecognizer(tap);
  }

  std::shared_ptr<View> screen = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<Button> button = std::make_shared<Button>(Rect{0, 0, 100, 44});
  std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{0, 100, 200, 30});
  std::shared_ptr<Row> row = std::make_shared<Row>(Rect{0, 200, 320, 44});
  std::shared_ptr<View> content = std::make_shared<View>(Rect{0, 0, 320, 44});
  std::shared_ptr<TapGestureRecognizer> tap = std::make_shared<TapGestureRecognizer>();
  std::shared_ptr<Filter> filter = std::make_shared<Filter>();
  int clicks = 0;
  int endEditing = 0;
};

TEST_F(TouchPrecedence, ButtonsGetTheirActionBeforeAnAncestorsTap) {
  // The button's action runs and the ancestor's recognizer does not fire.
  EXPECT_EQ(TouchDispatch::tap(*screen, {50, 22}).outcome, TouchDispatch::Outcome::Control);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(endEditing, 0);
}

TEST_F(TouchPrecedence, AnAcceptedAncestorTapCancelsRowSelectionAndTextFieldEditing) {
  // The touch lands on the row's content. With no delegate, the screen recognizer accepts it, so
  // the row gets no selection and the field is not focused.
  EXPECT_EQ(TouchDispatch::tap(*screen, {10, 210}).outcome, TouchDispatch::Outcome::Recognized);
  TouchDispatch::tap(*screen, {10, 110});
  EXPECT_EQ(endEditing, 2);
  EXPECT_EQ(row->selections, 0);
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(TouchPrecedence, ARefusingDelegateLetsTheTouchReachRowsAndFields) {
  tap->setDelegate(filter);
  // The content is refused, so the row handles the tap. The field is refused and gets it as a
  // control. Empty screen at (300, 500) still goes to the recognizer.
  EXPECT_EQ(TouchDispatch::tap(*screen, {10, 210}).outcome, TouchDispatch::Outcome::Handled);
  EXPECT_EQ(TouchDispatch::tap(*screen, {10, 110}).outcome, TouchDispatch::Outcome::Control);
  EXPECT_EQ(TouchDispatch::tap(*screen, {300, 500}).outcome, TouchDispatch::Outcome::Recognized);
  EXPECT_EQ(row->selections, 1);
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(endEditing, 1);
  // The field and the screen have no identifier, so they log as empty strings.
  EXPECT_EQ(filter->asked, (std::vector<std::string>{"content", "", ""}));
}

TEST_F(TouchPrecedence, DisabledControlsAndBlockingHudRefuseTaps) {
  button->setEnabled(false);
  // A disabled button refuses the tap outright. The tap is not passed on to the recognizer, which
  // stays at 0.
  EXPECT_EQ(TouchDispatch::tap(*screen, {50, 22}).outcome, TouchDispatch::Outcome::Refused);
  button->setEnabled(true);
  // The second argument decides whether the HUD blocks touches. The show at 493 passes false and
  // lets the button work again.
  ProgressHud::shared().show("正在登录...", true);
  EXPECT_EQ(TouchDispatch::tap(*screen, {50, 22}).outcome, TouchDispatch::Outcome::Blocked);
  ProgressHud::shared().show("正在加载", false);
  EXPECT_EQ(TouchDispatch::tap(*screen, {50, 22}).outcome, TouchDispatch::Outcome::Control);
  EXPECT_EQ(clicks, 1);
}

// Follows a row's content while the drag is horizontal, as a row slid open.
class Slider : public GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
    // Begins only if the first step has horizontal movement.
    return static_cast<PanGestureRecognizer&>(recognizer).translationInView(nullptr).x != 0;
  }
};

TEST_F(TouchPrecedence, PanReportsEachStepAndItsDelegateMayRefuseToBegin) {
  auto pan = std::make_shared<PanGestureRecognizer>();
  auto slider = std::make_shared<Slider>();
  pan->setDelegate(slider);
  std::vector<std::pair<GestureRecognizer::State, double>> steps;
  pan->addTarget(this, "handlePan", [&](GestureRecognizer& g) {
    steps.emplace_back(g.state(), static_cast<PanGestureRecognizer&>(g).translationInView(content.get()).x);
  });
  content->addGestureRecognizer(pan);
  using State = GestureRecognizer::State;
  // Translations are taken from the start point: 190 - 200 = -10, 175 - 200 = -25, 170 - 200 =
  // -30. Ended repeats the last value.
  auto result = TouchDispatch::pan(*screen, {200, 220}, {{190, 220}, {175, 221}, {170, 222}});
  EXPECT_EQ(result.outcome, TouchDispatch::Outcome::Recognized);
  EXPECT_EQ(steps, (std::vector<std::pair<State, double>>{
                       {State::Began, -10}, {State::Changed, -25}, {State::Changed, -30}, {State::Ended, -30}}));
  steps.clear();
  // A purely vertical step has x translation 0, so the delegate refuses to begin and no step is
  // reported.
  EXPECT_EQ(TouchDispatch::pan(*screen, {200, 220}, {{200, 230}}).outcome, TouchDispatch::Outcome::Ignored);
  EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace kit
