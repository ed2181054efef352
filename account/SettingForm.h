#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace kit {
class Button;
class TextField;
class View;
}  // namespace kit

namespace shop {

// The parts the interface files of the account-setting forms (password, phone and e-mail) are made of, and the
// look their screens give them on loading.
class SettingForm {
 public:
  // The form's background: the screen's width, from the top under the bar.
  static std::shared_ptr<kit::View> root();
  // A white, full-width entry field of a form row.
  static std::shared_ptr<kit::TextField> field(double y, const std::string& identifier, const std::string& placeholder,
                                               bool secure = false);
  // The form's green main button.
  static std::shared_ptr<kit::Button> button(const kit::Rect& frame, const std::string& identifier,
                                             const std::string& title);

  // Text starts 7 points in from the field's left edge.
  static void padField(kit::TextField& field);
  static void roundButton(kit::Button& button);
};

}  // namespace shop
