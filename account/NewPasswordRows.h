#pragma once

#include <memory>
#include <string>

#include "services/Request.h"

namespace kit {
class TextField;
class View;
class ViewController;
}  // namespace kit

namespace shop {

// The new password typed twice, as the last step of recovery by phone asks for it: two secret rows with their
// lines, the checks of the two texts, and the recovery request that sends them with the number, the captcha and
// the SMS code. Success says so and goes back to the sign-in screen.
class NewPasswordRows {
 public:
  // The first field at firstY, the second 15 points under the first's line.
  explicit NewPasswordRows(double firstY);

  // Adds the rows to the view.
  void addTo(kit::View& view) const;
  // Where the second row's line ends: the button goes under it.
  double bottom() const;

  // The first failed check in words, touches passing; true when both texts will do.
  bool check() const;
  // Sends the recovery; the screen is kept until the reply.
  void send(const std::shared_ptr<kit::ViewController>& screen, const MaybeText& phoneNum, const MaybeText& imageCode,
            const MaybeText& authCode) const;

  const std::shared_ptr<kit::TextField>& fieldPassword() const { return fieldPassword_; }
  const std::shared_ptr<kit::TextField>& fieldPasswordAgain() const { return fieldPasswordAgain_; }

 private:
  std::shared_ptr<kit::TextField> fieldPassword_;
  std::shared_ptr<kit::View> passwordLine_;
  std::shared_ptr<kit::TextField> fieldPasswordAgain_;
  std::shared_ptr<kit::View> againLine_;
};

}  // namespace shop
