/*
 * Makes the callbacks a request takes so it drives the shared progress HUD: the progress text at
 * its start, dismissal at its end and an error on failure. Except for the failure message, the
 * callbacks ignore their arguments.
 */
#include "ui/RequestHud.h"

#include "platform/ui/ProgressHud.h"
#include "services/FieldErrorText.h"

namespace shop {

NetCallbacks::StartFn RequestHud::progress(std::string text) {
  // The text is moved into the closure, so each start shows the same text.
  return [text = std::move(text)](const Parameters&) { kit::ProgressHud::shared().show(text, true); };
}

NetCallbacks::EndFn RequestHud::dismiss() {
  return [](const std::optional<kit::Bytes>&) { kit::ProgressHud::shared().dismiss(); };
}

NetCallbacks::FailureFn RequestHud::showFailure() {
  return [](const std::optional<std::string>&, const std::optional<std::string>& message,
            const std::optional<kit::Json>&) { kit::ProgressHud::shared().showError(message.value_or(""), true); };
}

NetCallbacks::FailureFn RequestHud::showFieldError() {
  return [](const std::optional<std::string>&, const std::optional<std::string>& message,
            const std::optional<kit::Json>&) { kit::ProgressHud::shared().showError(FieldErrorText(message), true); };
}

void RequestHud::showDataError() {
  kit::ProgressHud::shared().showError(kDataError, true);
}

}  // namespace shop
