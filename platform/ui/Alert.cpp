/*
 * Keeps the alerts on show in one list for the process, in the order shown. show, isVisible,
 * answer and dismiss all search or edit that list by object identity. The factories fix button
 * indices as they add buttons. addButton keeps an action sheet's cancel button last by inserting
 * before it and moving its index up.
 */
#include "platform/ui/Alert.h"

#include <algorithm>

namespace kit {
namespace {

std::vector<std::shared_ptr<Alert>>& onShow() {
  // Function-local and made on first use. It owns the shown alerts, so an alert that only it holds
  // lives until dismissed.
  static std::vector<std::shared_ptr<Alert>> alerts;
  return alerts;
}

}  // namespace

Alert::Alert(Style style, std::string title, std::string message)
    : style_(style), title_(std::move(title)), message_(std::move(message)) {}

std::shared_ptr<Alert> Alert::alert(std::string title, std::string message, std::optional<std::string> cancelButton,
                                    const std::vector<std::string>& otherButtons) {
  std::shared_ptr<Alert> made(new Alert(Style::Alert, std::move(title), std::move(message)));
  if (cancelButton) made->cancelIndex_ = made->addButton(std::move(*cancelButton));
  for (const auto& button : otherButtons) made->addButton(button);
  return made;
}

std::shared_ptr<Alert> Alert::actionSheet(std::string title, std::optional<std::string> cancelButton,
                                          std::optional<std::string> destructiveButton,
                                          const std::vector<std::string>& otherButtons) {
  std::shared_ptr<Alert> made(new Alert(Style::ActionSheet, std::move(title), {}));
  if (destructiveButton) made->destructiveIndex_ = made->addButton(std::move(*destructiveButton));
  for (const auto& button : otherButtons) made->addButton(button);
  if (cancelButton) made->cancelIndex_ = made->addButton(std::move(*cancelButton));
  return made;
}

int Alert::addButton(std::string title) {
  // An action sheet's cancel button stays last.
  if (style_ == Style::ActionSheet && cancelIndex_ >= 0) {
    // For a sheet with Delete, Share and Cancel (cancel index 2), adding Copy gives Delete, Share,
    // Copy, Cancel. The call answers 2 and the cancel index becomes 3. The destructive button
    // comes first, so its index never moves.
    buttons_.insert(buttons_.begin() + cancelIndex_, std::move(title));
    return cancelIndex_++;
  }
  buttons_.push_back(std::move(title));
  return static_cast<int>(buttons_.size()) - 1;
}

void Alert::show() {
  // Showing twice adds no second entry. shared_from_this is valid because the constructor is
  // private and each factory returns a shared_ptr.
  if (!isVisible()) onShow().push_back(shared_from_this());
}

bool Alert::isVisible() const {
  return std::ranges::any_of(onShow(), [this](const auto& alert) { return alert.get() == this; });
}

void Alert::answer(int buttonIndex) {
  if (!isVisible() || buttonIndex < 0 || buttonIndex >= static_cast<int>(buttons_.size())) return;
  // dismiss may drop the last owner, so keep holds the alert alive through the handler call.
  auto keep = shared_from_this();
  dismiss();
  // Dismissed first, so a handler that shows another alert leaves that new one on show.
  if (handler_) handler_(*this, buttonIndex);
}

void Alert::dismiss() {
  std::erase_if(onShow(), [this](const auto& alert) { return alert.get() == this; });
}

const std::vector<std::shared_ptr<Alert>>& Alert::shown() {
  return onShow();
}

void Alert::dismissAll() {
  onShow().clear();
}

}  // namespace kit
