/*
 * Keeps a static table of screens with a function that opens each in the running window, plus a
 * lookup by class name. Two placements are shared: push onto the nearest navigation stack on show,
 * or present over the top screen inside a new stack. Every row reaches the window through
 * AppDelegate::shared(), so the delegate and its window must exist before any open runs. Helper
 * rows report their result in the shared progress HUD.
 */
#include "app/UnopenedScreens.h"

#include <algorithm>

#include "account/SetNewPasswordViewController.h"
#include "app/ViewController.h"
#include "frame/AppDelegate.h"
#include "platform/core/Log.h"
#include "platform/store/AppContainer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SlidingPanelController.h"
#include "platform/ui/Window.h"
#include "store/LibraryViewController.h"
#include "store/NewsDetailViewController.h"
#include "store/TabFiveViewController.h"
#include "store/TabTwoViewController.h"
#include "ui/ICBarCodeHelper.h"
#include "ui/ICMediaVideoHelper.h"

namespace shop {

namespace {

// Builds a fresh sliding-panel root, then reads it back from the window. If the root is anything
// else, the cast fails and nothing slides. Asking for view() loads the panel before it slides
// without animation.
void slidePanel(kit::SlidingPanelController::Position position) {
  ViewController::goForwardToSliderPanel();
  const auto& root = AppDelegate::shared()->window()->rootViewController();
  if (auto panel = std::dynamic_pointer_cast<kit::SlidingPanelController>(root)) {
    panel->view();
    panel->slideTo(position, false);
  }
}

// Helpers and presented stacks anchor on the window's top controller.
std::shared_ptr<kit::ViewController> topScreen() {
  return AppDelegate::shared()->window()->topViewController();
}

// The helpers have no screen of their own; what they hand back shows in the HUD, so a person (or a script's
// expect) sees it.
void scanCode() {
  // Scans within a 240-point square at (40, 100). A read code shows as a HUD success; a failure
  // shows its message as a HUD error, with the error code dropped.
  ICBarCodeHelper::shareInstance()->scanningWith(
      topScreen(), {40, 100, 240, 240},
      [](const std::string& code) { kit::ProgressHud::shared().showSuccess(code, true); },
      [](int, const std::string& message) { kit::ProgressHud::shared().showError(message, true); });
}

void pickMovie() {
  // Both paths sit in the current container's documents folder, one .mov and one .mp4.
  const auto folder = kit::AppContainer::current()->documents();
  ICMediaVideoHelper::shareInstance().getVideoByICLibry(
      topScreen(), ICMediaVideoHelper::kSourceLibrary, (folder / "video.mov").string(), (folder / "video.mp4").string(),
      [](int stage, std::int64_t size) {
        // Each stage is logged with its byte count, while the HUD shows only the stage number.
        kit::Log::info("stage " + std::to_string(stage) + ": " + std::to_string(size) + " bytes");
        kit::ProgressHud::shared().showSuccess("stage " + std::to_string(stage), true);
      },
      [](const ICMediaVideoHelper::Error& error) { kit::ProgressHud::shared().showError(error.domain, true); });
}

}  // namespace

const std::vector<UnopenedScreen>& unopenedScreens() {
  using Position = kit::SlidingPanelController::Position;
  // The rows are made once, on the first call, and their string_view fields refer to literals that
  // outlive the table. The last row names ImagePickerController as what shows, because the helper
  // has no screen of its own.
  static const std::vector<UnopenedScreen> table{
      {"UserGuideViewController", "the first-launch guide over the window's root, once per app version",
       [] { ViewController::goForwardToUserGuide(); }},
      {"NavRootViewController", "the bare sign-in start, replacing the window's root",
       [] { ViewController::goForwardToNavRoot(); }},
      {"MainViewController", "the sliding-panel start, replacing the window's root",
       [] { slidePanel(Position::Centered); }},
      {"LeftViewController", "the sliding-panel start, slid right", [] { slidePanel(Position::SlidRight); }},
      {"RightViewController", "the sliding-panel start, slid left", [] { slidePanel(Position::SlidLeft); }},
      {"TabTwoViewController", "the category sample, presented in a stack of its own",
       [] { presentOverTop(std::make_shared<TabTwoViewController>()); }},
      {"TabFiveViewController", "the news list, pushed on the stack on show",
       [] { pushOnCurrentStack(std::make_shared<TabFiveViewController>()); }},
      {"NewsDetailViewController", "the news page, pushed on the stack on show",
       [] { pushOnCurrentStack(std::make_shared<NewsDetailViewController>()); }},
      {"LibraryViewController", "the library menu, pushed on the stack on show",
       [] { pushOnCurrentStack(std::make_shared<LibraryViewController>()); }},
      {"SetNewPasswordViewController", "the new-password step of a phone recovery, in a stack of its own",
       [] { presentOverTop(std::make_shared<SetNewPasswordViewController>()); }},
      {"ICBarCodeHelper", "the QR scanner over the screen on show; a code read shows in the HUD", scanCode},
      {"ICMediaVideoHelper", "a movie from the library, re-encoded; each stage shows in the HUD, its size in the log",
       pickMovie, "ImagePickerController"},
  };
  return table;
}

// This is a linear search by exact name, and the first row wins on a duplicate. The pointer stays
// valid because the table is static.
const UnopenedScreen* unopenedScreen(std::string_view className) {
  const auto& table = unopenedScreens();
  const auto row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.className == className; });
  return row == table.end() ? nullptr : &*row;
}

// Controllers on show are walked from last to first, so the stack nearest the top takes the push;
// for example, a presented stack wins over the tab's stack beneath it.
void pushOnCurrentStack(std::shared_ptr<kit::ViewController> screen) {
  const auto shown = AppDelegate::shared()->window()->controllersOnShow();
  for (auto c = shown.rbegin(); c != shown.rend(); ++c) {
    if (auto stack = std::dynamic_pointer_cast<kit::NavigationController>(*c)) {
      stack->pushViewController(std::move(screen), true);
      return;
    }
  }
  // With no navigation stack on show, the screen is presented in a stack of its own instead.
  presentOverTop(std::move(screen));
}

void presentOverTop(std::shared_ptr<kit::ViewController> screen) {
  const auto top = AppDelegate::shared()->window()->topViewController();
  // When the window has no top controller, nothing is presented and the screen is released.
  if (top) top->presentViewController(kit::NavigationController::withRoot(std::move(screen)), true);
}

}  // namespace shop
