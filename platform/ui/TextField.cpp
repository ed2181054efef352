/*
 * Holds a field's text, edits it in UTF-16 units, and shows or hides the left and right views by
 * editing state. Each edit clamps its range and lets the delegate refuse it. It then re-places the
 * accessory views and sends editing-changed. Typing and backspace are built on replaceText.
 * Gaining or losing first responder re-places the accessory views and tells the delegate.
 */
#include "platform/ui/TextField.h"

#include "platform/core/Text.h"

namespace kit {

TextField::TextField() = default;

TextField::TextField(const Rect& frame) : Control(frame) {}

std::string TextField::describe() const {
  if (text_.empty()) return "(" + placeholder_ + ")" + stateText();
  return "\"" + displayedText() + "\"" + stateText();
}

// Set by the program: the delegate is not asked, no event is sent, and the accessory views are not
// re-placed.
void TextField::setText(std::string text) {
  text_ = std::move(text);
}

std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string dots;
  // One dot per UTF-16 unit, so a character outside the basic plane shows two dots.
  for (std::size_t i = 0, n = text::toUtf16(text_).size(); i < n; ++i) dots += "•";
  return dots;
}

bool TextField::shows(ViewMode mode) const {
  switch (mode) {
    case ViewMode::Never:
      return false;
    case ViewMode::WhileEditing:
      return isEditing();
    case ViewMode::UnlessEditing:
      return !isEditing();
    case ViewMode::Always:
      return true;
  }
  // Reached only when the mode holds a value outside the enum.
  return false;
}

bool TextField::isClearButtonShown() const {
  // Empty text never shows the clear button, whatever the mode.
  return !text_.empty() && shows(clearMode_);
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  // Detached only when this field is its parent, so a view since moved elsewhere is left alone.
  if (leftView_ && leftView_->superview().get() == this) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  placeAccessories();
}

void TextField::setLeftViewMode(ViewMode mode) {
  leftMode_ = mode;
  placeAccessories();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  if (rightView_ && rightView_->superview().get() == this) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  placeAccessories();
}

void TextField::setRightViewMode(ViewMode mode) {
  rightMode_ = mode;
  placeAccessories();
}

void TextField::placeAccessory(const std::shared_ptr<View>& view, ViewMode mode, bool atLeft) {
  if (!view) return;
  if (!shows(mode)) {
    if (view->superview().get() == this) view->removeFromSuperview();
    return;
  }
  const Size size = view->frame().size;
  // The right view sits flush with the right edge, and each view is centred vertically: a 20x20
  // view in a 200x30 field goes to x 180, y 5.
  const double x = atLeft ? 0 : bounds().width() - size.width;
  view->setFrame({x, (bounds().height() - size.height) / 2, size.width, size.height});
  if (view->superview().get() != this) addSubview(view);
}

void TextField::placeAccessories() {
  placeAccessory(leftView_, leftMode_, true);
  placeAccessory(rightView_, rightMode_, false);
}

void TextField::layoutSubviews() {
  placeAccessories();
}

bool TextField::replaceText(TextRange range, const std::string& replacement) {
  auto units = text::toUtf16(text_);
  // Clamped to the text: with 5 units, a range of {7,3} becomes {5,0}, an insertion at the end.
  range.location = std::min(range.location, units.size());
  range.length = std::min(range.length, units.size() - range.location);
  // The delegate sees the clamped range. A refusal leaves the text unchanged and sends no event.
  if (auto delegate = delegate_.lock();
      delegate && !delegate->textField_shouldChangeCharactersInRange_replacementString(*this, range, replacement)) {
    return false;
  }
  units.replace(range.location, range.length, text::toUtf16(replacement));
  text_ = text::fromUtf16(units);
  placeAccessories();
  sendActions(ControlEvent::EditingChanged);
  return true;
}

bool TextField::insertText(const std::string& text) {
  // Appends at the end, measured in UTF-16 units.
  return replaceText({text::utf16Length(text_), 0}, text);
}

bool TextField::deleteBackward() {
  const auto units = text::toUtf16(text_);
  if (units.empty()) return false;
  std::size_t length = 1;
  // A low surrogate preceded by a high surrogate forms one character, so both units are deleted.
  if (units.size() >= 2 && (units.back() & 0xFC00) == 0xDC00 && (units[units.size() - 2] & 0xFC00) == 0xD800) {
    length = 2;
  }
  return replaceText({units.size() - length, length}, "");
}

bool TextField::pressReturn() {
  auto delegate = delegate_.lock();
  // Without a delegate, return is accepted.
  return !delegate || delegate->textFieldShouldReturn(*this);
}

bool TextField::pressClearButton() {
  if (!isClearButtonShown()) return false;
  // Clears directly, skipping the delegate's change check but still sending editing-changed.
  text_.clear();
  placeAccessories();
  sendActions(ControlEvent::EditingChanged);
  return true;
}

void TextField::didBecomeFirstResponder() {
  placeAccessories();
  if (auto delegate = delegate_.lock()) delegate->textFieldDidBeginEditing(*this);
}

void TextField::didResignFirstResponder() {
  placeAccessories();
  if (auto delegate = delegate_.lock()) delegate->textFieldDidEndEditing(*this);
}

}  // namespace kit
