/*
 * Tests the control classes through their public calls only. It covers target and action
 * registration on buttons, per-state looks that fall back to the normal state, and where a button
 * lays out its image and title. It also covers how a label sizes itself and clips colour runs, and
 * how a switch reports a tap. Each test builds its own control, so no state passes from one test
 * to the next.
 */
#include <gtest/gtest.h>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

namespace kit {
namespace {

// Registering the same owner and action name twice keeps a single entry, so one tap counts login
// only once. removeTarget(&owner) then drops both of that owner's actions, which is why the second
// tap leaves the total at 2.
TEST(Button, SameTargetAndActionAddedTwiceFiresOnce) {
  auto button = std::make_shared<Button>();
  int login = 0, other = 0;
  const int owner = 0;
  button->addTarget(&owner, "clickButtonLogin", [&](Control&) { ++login; });
  button->addTarget(&owner, "clickButtonLogin", [&](Control&) { ++login; });
  button->addTarget(&owner, "clickButtonOther", [&](Control&) { ++other; });
  button->tap();
  EXPECT_EQ(login, 1);
  EXPECT_EQ(other, 1);
  button->removeTarget(&owner);
  button->tap();
  EXPECT_EQ(login + other, 2);
}

// A null owner is accepted, and setEnabled(false) alone is enough to keep tap() from sending
// anything.
TEST(Button, DisabledButtonSendsNothing) {
  auto button = std::make_shared<Button>();
  int taps = 0;
  button->addTarget(nullptr, "tap", [&](Control&) { ++taps; });
  button->setEnabled(false);
  button->tap();
  EXPECT_EQ(taps, 0);
}

// Only the title colour and the background image get a Selected look, so the selected button falls
// back to the normal title text. Turning selection off brings back the normal image. Disabled has
// no colour of its own and shows the normal one, while a System button with no colour set starts
// at the tint colour.
TEST(Button, EachStateFallsBackToTheNormalLook) {
  auto button = std::make_shared<Button>();
  auto normal = Image::filled(2, 2, {});
  auto selected = Image::filled(2, 2, {});
  button->setTitle("全部");
  button->setTitleColor(Color::rgb(60, 102, 183));
  button->setTitleColor(Color::white(), ControlState::Selected);
  button->setBackgroundImage(normal);
  button->setBackgroundImage(selected, ControlState::Selected);
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "全部");
  EXPECT_EQ(button->currentTitleColor(), Color::white());
  EXPECT_EQ(button->currentBackgroundImage(), selected);
  // The chosen colour is pushed to the title label itself, not only reported by currentTitleColor.
  EXPECT_EQ(button->titleLabel()->textColor(), Color::white());
  button->setSelected(false);
  EXPECT_EQ(button->currentBackgroundImage(), normal);
  EXPECT_EQ(button->describe(), "\"全部\"");
  button->setEnabled(false);
  EXPECT_EQ(button->currentTitleColor(), Color::rgb(60, 102, 183));
  EXPECT_EQ(std::make_shared<Button>(ButtonType::System)->currentTitleColor(), Color::tint());
}

// In a frame 44 wide, the lone 20-point image is right-aligned to x 24 and centred vertically at y
// 12. After a title 14 points wide is added, the insets of +14 on the left and -14 on the right
// keep the image at 24, while the title lands at 30 with its right edge on the button's.
TEST(Button, ImageInsetsOfTheTitleWidthPutTheImageRightOfTheTitle) {
  auto button = std::make_shared<Button>(Rect{276, 0, 44, 44});
  button->setImage(Image::filled(20, 20, {}));
  button->setContentHorizontalAlignment(HorizontalAlignment::Right);
  EXPECT_EQ(button->imageView()->frame(), (Rect{24, 12, 20, 20}));

  button->setTitle("分");
  button->titleLabel()->setFont(Font::system(14));
  const double titleWidth = button->titleLabel()->frame().width();
  EXPECT_DOUBLE_EQ(titleWidth, 14);
  button->setImageEdgeInsets({0, titleWidth, 0, -titleWidth});
  EXPECT_EQ(button->titleLabel()->frame().x(), 30);
  EXPECT_EQ(button->imageView()->frame().x(), 24);
}

// Overrides both layout hooks. The image takes the content's full width and the top 45 points, and
// the title sits below it at y 47, 13 high, reaching 20 points past each side.
class MenuButton : public Button {
 public:
  using Button::Button;
  Rect imageRectForContentRect(const Rect& content) const override { return {0, 0, content.width(), 45}; }
  Rect titleRectForContentRect(const Rect& content) const override { return {-20, 47, content.width() + 40, 13}; }
};

// For a 60-wide button the title rect works out to x -20 and width 60 + 40 = 100, which shows the
// frames come straight from the overrides.
TEST(Button, SubclassesPlaceTheImageAndTitleThemselves) {
  auto button = std::make_shared<MenuButton>(Rect{0, 0, 60, 60});
  button->setTitle("我的订单");
  EXPECT_EQ(button->titleLabel()->frame(), (Rect{-20, 47, 100, 13}));
  EXPECT_EQ(button->imageView()->frame(), (Rect{0, 0, 60, 45}));
}

// Four characters in a 10-point bold font measure 40 x 12 on one line, ignoring the 30-point frame
// width. With setNumberOfLines(0) the text wraps at 30, three characters per line, which gives two
// lines and a height of 24. An empty label measures zero.
TEST(Label, NaturalSizeFollowsTextFontAndLines) {
  auto label = std::make_shared<Label>(Rect{0, 0, 30, 0});
  EXPECT_EQ(label->naturalSize(), (Size{0, 0}));
  label->setFont(Font::boldSystem(10));
  label->setText("登录成功");
  EXPECT_EQ(label->naturalSize(), (Size{40, 12}));
  label->setNumberOfLines(0);
  EXPECT_EQ(label->naturalSize(), (Size{30, 24}));
  EXPECT_EQ(label->displayedLines(), (std::vector<std::string>{"登录成", "功"}));
}

// Indices count UTF-16 units: the yen sign is unit 0, the emoji is units 1 and 2, and the two
// Chinese characters are units 3 and 4, five units in all. The run from 3 asking for 10 units is
// cut to 2, and the run starting at 9 is past the end and dropped. Units outside any run keep the
// label's text colour, and a plain setText clears the runs.
TEST(Label, RunsColourUtf16RangesAndStopAtTheTextsEnd) {
  auto label = std::make_shared<Label>();
  label->setTextColor(Color::gray());
  label->setAttributedText("¥😀价格", {{1, 2, Color::red()}, {3, 10, Color::blue()}, {9, 1, Color::black()}});
  EXPECT_EQ(label->runs(), (std::vector<TextRun>{{1, 2, Color::red()}, {3, 2, Color::blue()}}));
  EXPECT_EQ(label->colorAt(0), Color::gray());
  EXPECT_EQ(label->colorAt(2), Color::red());
  EXPECT_EQ(label->colorAt(4), Color::blue());
  label->setText("plain");
  EXPECT_TRUE(label->runs().empty());
}

// setOn(true) sends nothing, since no value is recorded before the taps. Each tap then flips the
// value and sends ValueChanged after the change, so the handler sees false and then true.
TEST(Switch, TapFlipsAndSendsValueChanged) {
  auto control = std::make_shared<Switch>();
  std::vector<bool> seen;
  control->addTarget(
      nullptr, "openPush", [&](Control& c) { seen.push_back(static_cast<Switch&>(c).isOn()); },
      ControlEvent::ValueChanged);
  control->setOn(true);
  control->tap();
  control->tap();
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(control->describe(), "on");
}

}  // namespace
}  // namespace kit
