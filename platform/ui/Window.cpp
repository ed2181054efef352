/*
 * Tracks which view controllers are on show in a window and tells them as they come and go.
 * Changes only queue an appearance pass on the main run loop. runAppearancePass compares
 * controllersOnShow with shown_, the chain it last announced, then sends the disappear and appear
 * calls and installs arriving views. The key window sits in one process-wide weak slot.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace kit {

namespace {
// Weak, so being key never keeps a window alive; keyWindow answers null once the window is
// destroyed.
std::weak_ptr<Window>& keyWindowSlot() {
  static std::weak_ptr<Window> window;
  return window;
}

bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// Outermost first: the controller, then each visible child in turn until one has none.
void appendChain(std::shared_ptr<ViewController> controller, std::vector<std::shared_ptr<ViewController>>& chain) {
  for (; controller; controller = controller->visibleChild()) chain.push_back(controller);
}
}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::white());
}

std::shared_ptr<Window> Window::keyWindow() {
  return keyWindowSlot().lock();
}

void Window::makeKeyAndVisible() {
  // Needs the window to be owned by a shared_ptr; replaces any earlier key window.
  keyWindowSlot() = std::static_pointer_cast<Window>(shared_from_this());
  setHidden(false);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  if (root_) {
    root_->window_.reset();
    // The old root's view comes off only if it still sits directly in this window.
    if (root_->isViewLoaded() && root_->view()->superview().get() == this) root_->view()->removeFromSuperview();
  }
  root_ = controller;
  // Queued before the null check, so clearing the root still lets the old screens hear they
  // disappear.
  setNeedsAppearancePass();
  if (!controller) return;
  controller->window_ = std::static_pointer_cast<Window>(shared_from_this());
  installFullScreen(controller);  // holds the new root while its view load may replace it
}

std::vector<std::shared_ptr<ViewController>> Window::controllersOnShow() const {
  std::vector<std::shared_ptr<ViewController>> chain;
  if (!root_) return chain;
  auto top = root_;
  while (top->presentedViewController()) top = top->presentedViewController();
  appendChain(top, chain);
  return chain;
}

std::shared_ptr<ViewController> Window::topViewController() const {
  auto chain = controllersOnShow();
  return chain.empty() ? nullptr : chain.back();
}

void Window::setNeedsAppearancePass() {
  if (passQueued_) return;
  passQueued_ = true;
  RunLoop::main()->post([weak = std::weak_ptr<Window>(std::static_pointer_cast<Window>(shared_from_this()))] {
    if (auto window = weak.lock()) window->runAppearancePass();
  });
}

bool Window::isOnShow(const std::shared_ptr<ViewController>& controller) const {
  return contains(controllersOnShow(), controller);
}

void Window::installFullScreen(std::shared_ptr<ViewController> controller) {
  const auto& view = controller->view();  // its view load may replace the root
  // A controller that is neither the root nor presented, such as one whose view load just replaced
  // the root, is left uninstalled.
  if (controller != root_ && !controller->presentingViewController()) return;
  view->setFrame(bounds());
  if (view->superview().get() != this) addSubview(view);
}

void Window::install(const std::shared_ptr<ViewController>& controller) {
  if (auto parent = controller->parent()) {
    parent->installVisibleChild();
  } else {
    installFullScreen(controller);
  }
}

void Window::runAppearancePass() {
  // A direct call clears the flag, so the already posted run that follows does nothing.
  if (!passQueued_) return;
  passQueued_ = false;
  auto self = shared_from_this();  // a screen may drop the window's last owner meanwhile
  const auto now = controllersOnShow();
  std::vector<std::shared_ptr<ViewController>> leaving;
  std::vector<std::shared_ptr<ViewController>> arriving;
  for (const auto& c : shown_) {
    if (!contains(now, c)) leaving.push_back(c);
  }
  for (const auto& c : now) {
    if (!contains(shown_, c)) arriving.push_back(c);
  }

  // Example: shown_ [A, B] and now [A, C]: B will disappear, C is installed and will appear, B's
  // view comes off, B did disappear, C did appear.
  for (const auto& c : leaving) {
    c->onShow_ = false;
    c->viewWillDisappear(true);
  }
  std::vector<std::shared_ptr<ViewController>> appeared;
  for (const auto& c : arriving) {
    install(c);
    if (!isOnShow(c)) continue;  // replaced while its view loaded
    c->onShow_ = true;
    c->viewWillAppear(true);
    appeared.push_back(c);
  }
  for (const auto& c : leaving) {
    if (c->isViewLoaded() && !isOnShow(c)) c->view()->removeFromSuperview();
    c->viewDidDisappear(true);
  }
  for (const auto& c : appeared) c->viewDidAppear(true);

  shown_.clear();
  // Only controllers marked on show are kept, so one skipped above counts as arriving again on the
  // next pass.
  for (const auto& c : now) {
    if (c->onShow_) shown_.push_back(c);
  }
}

}  // namespace kit
