#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace kit {

// Multi-line text, editable by the keyboard while it is the first responder.
class TextView : public View {
 public:
  using View::View;

  std::string kind() const override { return "TextView"; }
  std::string describe() const override { return "\"" + text_ + "\""; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }

  bool canBecomeFirstResponder() const override { return editable_; }
  // The keyboard types at the end of the text.
  void insertText(const std::string& text) { text_ += text; }
  // A tap starts editing.
  bool handleTap(const std::shared_ptr<View>& touched, Point point) override;

 private:
  std::string text_;
  Font font_ = Font::system(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  bool editable_ = true;
};

}  // namespace kit
