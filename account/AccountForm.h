#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextField.h"
#include "services/NetCallbacks.h"

namespace kit {
class Button;
class View;
}  // namespace kit

namespace shop {

class ICTypeButton;
class X6FatherViewController;

// How a form field differs from the others: its keyboard, a clear button while editing, hidden text.
struct AccountFieldLook {
  kit::KeyboardType keyboard = kit::KeyboardType::Default;
  bool clearWhileEditing = false;
  bool secure = false;
};

// The look and the shared steps of the sign-up and recovery forms: white fields and thin lines over the sign-in
// background, the see-through bar with a back arrow, and the captcha button that loads its picture.
class AccountForm {
 public:
  // The recovery forms' viewType: recover a forgotten password, or unlock a locked account.
  static constexpr int kRecoverPassword = 0;
  static constexpr int kUnlockAccount = 1;
  // The fewest characters a new password may have.
  static constexpr std::size_t kShortestPassword = 8;

  // One form row is this much of the screen's width high.
  static double rowHeight();
  // "bottom" of a view: where the next row is measured from.
  static double bottom(const kit::View& view);

  // Title, the back arrow and no right item; the bar is made see-through on every appearance (seeThrough).
  static void setUpBar(X6FatherViewController& screen, const std::string& title);
  static void seeThrough(X6FatherViewController& screen);
  // The sign-in background over the whole screen, behind every other view.
  static void addBackground(kit::View& view);

  static std::shared_ptr<kit::TextField> field(const std::string& identifier, const kit::Rect& frame,
                                               const std::string& placeholder, AccountFieldLook look = {});
  static std::shared_ptr<kit::View> line(const kit::Rect& frame);
  // The clear button the captcha picture is shown on.
  static std::shared_ptr<kit::Button> imageCodeButton(const kit::Rect& frame);

  // The recovery forms' rows: the login row at y 71, the captcha row under it (its picture 3 points higher) and
  // the round button 20 points below, all added to the view.
  struct CaptchaRows {
    std::shared_ptr<kit::TextField> fieldUser;
    std::shared_ptr<kit::TextField> fieldAuthCode;
    std::shared_ptr<kit::Button> imageCode;
    std::shared_ptr<ICTypeButton> buttonNext;
  };
  static CaptchaRows captchaRows(kit::View& view, const std::string& userPlaceholder, kit::KeyboardType userKeyboard,
                                 const std::string& buttonTitle);
  // The round full-width button of the forms.
  static std::shared_ptr<ICTypeButton> nextButton(const std::string& title, double y);

  // The success of an SMS-code request: the app-wide cool-down starts and the HUD says the code was sent.
  static NetCallbacks::SuccessFn smsCodeSent();
  // A refused sign-in: the two account states in words of their own (touches pass), any other message as it came.
  static void showSignInRefusal(const std::optional<std::string>& message);

  // Asks for a new captcha and shows it on the button; the HUD says "正在加载" meanwhile.
  static void loadImageCode(const std::shared_ptr<kit::Button>& imageCode);
  // The text a form's mode reaches the server as: "0" recovers a password, anything else unlocks.
  static std::string modeText(int viewType);
  // Length of a typed text as the phone counted it.
  static std::size_t length(const std::string& text);
};

}  // namespace shop
