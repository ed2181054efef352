#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"

namespace kit {

class TextField;

enum class KeyboardType { Default, Ascii, NumberPad, PhonePad, Decimal, Email, Url };
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };
// When an accessory (the clear button, a left or right view) shows.
enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class BorderStyle { None, Line, Bezel, RoundedRect };

// A stretch of text; location and length count UTF-16 units.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;

  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Held weakly by its fields.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldReturn(TextField& field) {
    (void)field;
    return true;
  }
  // Asked before each keystroke changes the text; false drops it.
  virtual bool textField_shouldChangeCharactersInRange_replacementString(TextField& field, TextRange range,
                                                                         const std::string& replacement) {
    (void)field, (void)range, (void)replacement;
    return true;
  }
  virtual void textFieldDidBeginEditing(TextField& field) { (void)field; }
  virtual void textFieldDidEndEditing(TextField& field) { (void)field; }
};

// A one-line text input. Editing means being its window's first responder; the caret stays at the end.
class TextField : public Control {
 public:
  TextField();
  explicit TextField(const Rect& frame);

  std::string kind() const override { return "TextField"; }
  // The text in quotes (dots for secure entry), or the placeholder in parentheses when empty.
  std::string describe() const override;

  const std::string& text() const { return text_; }
  // Set by the program: no delegate question and no event.
  void setText(std::string text);
  // What the field shows: bullets for secure entry, the text otherwise.
  std::string displayedText() const;
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
  // The placeholder's colour when one was given, else a light grey.
  Color placeholderColor() const { return placeholderColor_.value_or(Color::rgb(199, 199, 205)); }
  void setPlaceholderColor(std::optional<Color> color) { placeholderColor_ = color; }

  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  KeyboardType keyboardType() const { return keyboard_; }
  void setKeyboardType(KeyboardType type) { keyboard_ = type; }
  ReturnKeyType returnKeyType() const { return returnKey_; }
  void setReturnKeyType(ReturnKeyType type) { returnKey_ = type; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }
  BorderStyle borderStyle() const { return border_; }
  void setBorderStyle(BorderStyle style) { border_ = style; }

  ViewMode clearButtonMode() const { return clearMode_; }
  void setClearButtonMode(ViewMode mode) { clearMode_ = mode; }
  bool isClearButtonShown() const;
  // The left and right views sit at the field's edges, centred vertically, while their mode shows them.
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  ViewMode leftViewMode() const { return leftMode_; }
  void setLeftViewMode(ViewMode mode);
  const std::shared_ptr<View>& rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  ViewMode rightViewMode() const { return rightMode_; }
  void setRightViewMode(ViewMode mode);

  void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool comesBeforeAncestorTaps() const override { return false; }
  bool isEditing() const { return isFirstResponder(); }

  // The keyboard: each keystroke asks the delegate, then changes the text and sends editing-changed.
  // False when the delegate refused it.
  bool insertText(const std::string& text);
  bool deleteBackward();
  bool replaceText(TextRange range, const std::string& replacement);
  // The return key: answers what the delegate says.
  bool pressReturn();
  // The clear button: empties the text when it shows; the delegate is not asked about each character.
  bool pressClearButton();

  void layoutSubviews() override;

 protected:
  void tapped() override { becomeFirstResponder(); }
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  bool shows(ViewMode mode) const;
  void placeAccessories();
  void placeAccessory(const std::shared_ptr<View>& view, ViewMode mode, bool atLeft);

  std::string text_;
  std::string placeholder_;
  std::optional<Color> placeholderColor_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  KeyboardType keyboard_ = KeyboardType::Default;
  ReturnKeyType returnKey_ = ReturnKeyType::Default;
  bool secure_ = false;
  BorderStyle border_ = BorderStyle::None;
  ViewMode clearMode_ = ViewMode::Never;
  std::shared_ptr<View> leftView_;
  ViewMode leftMode_ = ViewMode::Never;
  std::shared_ptr<View> rightView_;
  ViewMode rightMode_ = ViewMode::Never;
  std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace kit
