#pragma once

#include <string>

#include "services/NetCallbacks.h"

namespace shop {

// The blocking HUD a request shows: the progress text from its start, dismissed at its end, a failure shown as its
// message came or as FieldErrorText words it, and the data error for a reply a screen cannot use.
class RequestHud {
 public:
  static NetCallbacks::StartFn progress(std::string text);
  static NetCallbacks::EndFn dismiss();
  static NetCallbacks::FailureFn showFailure();
  static NetCallbacks::FailureFn showFieldError();
  static void showDataError();
};

}  // namespace shop
