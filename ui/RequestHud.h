#pragma once

#include <string>

#include "services/NetCallbacks.h"

namespace shop {

// The blocking HUD a form's request shows: the progress text from its start, dismissed at its end, and a failure
// shown as its message came or as FieldErrorText words it.
class RequestHud {
 public:
  static NetCallbacks::StartFn progress(std::string text);
  static NetCallbacks::EndFn dismiss();
  static NetCallbacks::FailureFn showFailure();
  static NetCallbacks::FailureFn showFieldError();
};

}  // namespace shop
