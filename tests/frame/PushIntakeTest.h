#pragma once

#include <memory>
#include <string>

#include "frame/RefreshesData.h"
#include "platform/core/Json.h"
#include "platform/ui/ViewController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// A screen that counts the refreshes it was asked for.
class RefreshCounter : public kit::ViewController, public RefreshesData {
 public:
  void refreshData() override { ++refreshes; }
  int refreshes = 0;
};

// A message nested far deeper than any reader should follow: copying or printing it would overflow the stack.
std::string deepMessage();

class PushIntakeTest : public AppTest {
 protected:
  // Starts the app afresh over an empty message store (the container outlives a relaunch).
  void relaunchWithoutMessages();
  // "GTMessage.plist" as stored; an empty list when there is none.
  static kit::Json storedMessages();
  // Pushes a counting screen onto the tab's stack (the messages tab is the last, 3) and settles.
  std::shared_ptr<RefreshCounter> pushRefreshCounter(std::size_t tab = 3);
  // The error HUD of a malformed message, without the dimmed background.
  static bool showedFormatError();
};

}  // namespace shop::testing
