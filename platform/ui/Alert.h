#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// An alert (title, message, buttons) or an action sheet (title, a destructive button, further buttons, a cancel
// button). Shown ones stand in one list for the process, newest last, until a person answers them by button index.
// Alert indices: the cancel button first (0) when there is one, then the further buttons in order.
// Action sheet indices: the destructive button first, then the further buttons, the cancel button last.
class Alert : public std::enable_shared_from_this<Alert> {
 public:
  enum class Style { Alert, ActionSheet };
  using Handler = std::function<void(Alert&, int buttonIndex)>;

  static std::shared_ptr<Alert> alert(std::string title, std::string message, std::optional<std::string> cancelButton,
                                      const std::vector<std::string>& otherButtons = {});
  static std::shared_ptr<Alert> actionSheet(std::string title, std::optional<std::string> cancelButton,
                                            std::optional<std::string> destructiveButton,
                                            const std::vector<std::string>& otherButtons = {});

  Style style() const { return style_; }
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  // -1 when there is none.
  int cancelButtonIndex() const { return cancelIndex_; }
  int destructiveButtonIndex() const { return destructiveIndex_; }
  // Adds a further button (an alert's go after the ones it has); answers its index.
  int addButton(std::string title);

  // Called with the chosen index once the alert has left the screen.
  void setHandler(Handler handler) { handler_ = std::move(handler); }

  void show();
  bool isVisible() const;
  // A person's choice: closes the alert, then calls the handler. Ignored unless it is on show and the index
  // is one of its buttons.
  void answer(int buttonIndex);
  // Closes it without calling the handler.
  void dismiss();

  // Alerts and action sheets on show, oldest first.
  static const std::vector<std::shared_ptr<Alert>>& shown();
  // Closes every one without an answer, for a fresh test.
  static void dismissAll();

 private:
  Alert(Style style, std::string title, std::string message);

  Style style_;
  std::string title_;
  std::string message_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  Handler handler_;
};

}  // namespace kit
