#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace kit {

class ViewController;

// The screen-sized root of the view tree. It holds the root screen and the screens presented over it, and runs
// the appearance pass that tells screens they come on or leave the show.
class Window : public View {
 public:
  Window();
  explicit Window(const Rect& frame);

  std::string kind() const override { return "Window"; }
  bool isWindow() const override { return true; }

  static std::shared_ptr<Window> keyWindow();
  void makeKeyAndVisible();

  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  // Loads the new root's view at once (also when called from inside the old root's view load); the screens
  // inside it appear on the next appearance pass.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // The screens on show, outermost first: the root's chain of shown children, or the topmost presented
  // stack's chain, which hides everything beneath it.
  std::vector<std::shared_ptr<ViewController>> controllersOnShow() const;
  // The innermost screen on show.
  std::shared_ptr<ViewController> topViewController() const;

  // Queues one appearance pass on the main loop (several requests before it runs make one pass).
  void setNeedsAppearancePass();
  // Runs the pending pass now, if any.
  void runAppearancePass();

 private:
  void install(const std::shared_ptr<ViewController>& controller);
  void installFullScreen(std::shared_ptr<ViewController> controller);
  bool isOnShow(const std::shared_ptr<ViewController>& controller) const;

  std::shared_ptr<ViewController> root_;
  std::vector<std::shared_ptr<ViewController>> shown_;
  bool passQueued_ = false;
};

}  // namespace kit
