/*
 * Tests TextField editing through FieldRecorder, one delegate shared by two fields in one window
 * view. It logs each change request, return, begin and end as a string. It allows a change only
 * while the field's text is shorter than maxBytes. Distinct identifiers let the begin and end
 * entries name the field. The tests cover UTF-16 change ranges, handing first responder between
 * fields, removal while editing, return handling, secure display, the placeholder, and accessory
 * view modes.
 */
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

class FieldRecorder : public TextFieldDelegate {
 public:
  // The range is logged as location+length. The limit compares std::string size, which counts
  // bytes, not characters. A maxBytes of 0 refuses every change.
  bool textField_shouldChangeCharactersInRange_replacementString(TextField& field, TextRange range,
                                                                 const std::string& replacement) override {
    events.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                     replacement + "'");
    return field.text().size() < maxBytes;
  }
  bool textFieldShouldReturn(TextField& field) override {
    events.push_back("return " + field.text());
    // Returning false here is what makes pressReturn answer false.
    return false;
  }
  void textFieldDidBeginEditing(TextField& field) override { events.push_back("begin " + field.identifier()); }
  void textFieldDidEndEditing(TextField& field) override { events.push_back("end " + field.identifier()); }

  std::vector<std::string> events;
  std::size_t maxBytes = 100;
};

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window->addSubview(user);
    window->addSubview(password);
    user->setIdentifier("fieldUser");
    password->setIdentifier("fieldPassword");
    user->setDelegate(recorder);
    password->setDelegate(recorder);
  }
  std::shared_ptr<View> window = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TextField> user = std::make_shared<TextField>(Rect{24, 100, 272, 28});
  std::shared_ptr<TextField> password = std::make_shared<TextField>(Rect{24, 150, 272, 28});
  std::shared_ptr<FieldRecorder> recorder = std::make_shared<FieldRecorder>();
};

TEST_F(TextFieldTest, KeystrokesAskTheDelegateWithUtf16Ranges) {
  // Ranges count UTF-16 units: 登 is one unit and the emoji is two, so "a" goes in at 3. The first
  // delete removes range 3+1 and the second removes the whole emoji as 1+2.
  user->insertText("登");
  user->insertText("😀");
  user->insertText("a");
  user->deleteBackward();
  user->deleteBackward();
  EXPECT_EQ(user->text(), "登");
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"change 0+0 '登'", "change 1+0 '😀'", "change 3+0 'a'",
                                                        "change 3+1 ''", "change 1+2 ''"}));
  recorder->maxBytes = 0;
  // A refused change makes insertText return false and leaves the text as it was.
  EXPECT_FALSE(user->insertText("b"));
  EXPECT_EQ(user->text(), "登");
}

TEST_F(TextFieldTest, OneFirstResponderPerWindowAndEndEditingResignsIt) {
  EXPECT_TRUE(user->becomeFirstResponder());
  // Handing over first responder ends the user field first, so its end entry comes before the
  // password field's begin.
  EXPECT_TRUE(password->becomeFirstResponder());
  EXPECT_FALSE(user->isEditing());
  EXPECT_EQ(window->currentFirstResponder(), password);
  EXPECT_TRUE(window->endEditing(true));
  EXPECT_EQ(window->currentFirstResponder(), nullptr);
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"begin fieldUser", "end fieldUser", "begin fieldPassword", "end fieldPassword"}));
}

TEST_F(TextFieldTest, RemovingTheEditingFieldEndsEditing) {
  user->becomeFirstResponder();
  // Removing the editing field from the window resigns it and tells the delegate.
  user->removeFromSuperview();
  EXPECT_EQ(window->currentFirstResponder(), nullptr);
  EXPECT_EQ(recorder->events.back(), "end fieldUser");
}

TEST_F(TextFieldTest, ReturnAnswersTheDelegateAndSecureEntryShowsDots) {
  user->setText("ab");
  EXPECT_FALSE(user->pressReturn());
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"return ab"}));
  password->setSecureTextEntry(true);
  password->setText("pw1");
  // One dot per character, in quotes. An empty field with a placeholder shows the placeholder in
  // parentheses.
  EXPECT_EQ(password->describe(), "\"•••\"");
  password->setText("");
  password->setPlaceholder("密码");
  EXPECT_EQ(password->describe(), "(密码)");
}

TEST_F(TextFieldTest, AccessoriesFollowTheirModes) {
  auto icon = std::make_shared<View>(Rect{0, 0, 40, 20});
  user->setLeftView(icon);
  user->setLeftViewMode(ViewMode::Always);
  user->setClearButtonMode(ViewMode::WhileEditing);
  user->setText("x");
  EXPECT_EQ(icon->superview(), user);
  // The 20-tall icon is centred in the 28-tall field: (28 - 20) / 2 = 4.
  EXPECT_EQ(icon->frame(), (Rect{0, 4, 40, 20}));
  // WhileEditing hides the clear button until the field becomes first responder.
  EXPECT_FALSE(user->isClearButtonShown());
  user->becomeFirstResponder();
  EXPECT_TRUE(user->pressClearButton());
  EXPECT_EQ(user->text(), "");
  // Switching to UnlessEditing while editing takes the icon out of the field.
  user->setLeftViewMode(ViewMode::UnlessEditing);
  EXPECT_EQ(icon->superview(), nullptr);
}

}  // namespace
}  // namespace kit
