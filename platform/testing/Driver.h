#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Geometry.h"

namespace kit {
class ProgressHud;
class ScrollView;
class TextField;
class View;
class ViewController;
class Window;
}  // namespace kit

namespace kit::testing {

// Acts on the app as a person would, through the window: taps what a finger can reach, types into fields,
// drags, pulls and scrolls, and reads what is on screen. Also drives the main run loop for tests.
class Driver {
 public:
  explicit Driver(std::shared_ptr<Window> window);
  // The key window.
  Driver();

  const std::shared_ptr<Window>& window() const { return window_; }

  // Finding, among the views a person can see: by identifier, then shown text, then placeholder, then image name.
  std::shared_ptr<View> find(const std::string& query) const;
  template <class T>
  std::shared_ptr<T> find(const std::string& query) const {
    return std::dynamic_pointer_cast<T>(find(query));
  }
  std::vector<std::shared_ptr<View>> findAll(const std::string& query) const;
  bool shows(const std::string& text) const;
  // Views a finger can reach, numbered as in dump(true).
  std::vector<std::shared_ptr<View>> tappables() const;

  // Acting. Each answers false when a person could not do it (hidden, covered, blocked by a HUD, disabled).
  bool tap(const std::shared_ptr<View>& view);
  bool tap(const std::string& query) { return tap(find(query)); }
  bool type(const std::shared_ptr<TextField>& field, const std::string& text);
  bool type(const std::string& query, const std::string& text);
  bool pressReturn();
  bool pan(const std::shared_ptr<View>& view, double dx, double dy, int steps = 10);
  // A finger at a point of the window (in points) rather than on a view: what a pointer on a picture of it does.
  bool tapAt(Point point);
  bool dragFrom(Point from, double dx, double dy, int steps = 10);
  // Keys on the keyboard, for the field being edited.
  bool typeIntoFirstResponder(const std::string& text);
  bool deleteBackward();
  bool pull(const std::shared_ptr<ScrollView>& scrollView);
  bool loadMore(const std::shared_ptr<ScrollView>& scrollView);
  bool scroll(const std::shared_ptr<ScrollView>& scrollView, double dx, double dy);

  // Reading.
  ProgressHud& hud() const;
  std::shared_ptr<ViewController> topViewController() const;
  // Class names of the top navigation stack on show, root first.
  std::vector<std::string> navigationStack() const;
  std::string dump(bool numberTappables = false) const;

  // Time: the main loop, with HTTP replies arriving from other threads.
  bool runUntilIdle(double wallLimit = RunLoop::kHangLimit);
  bool runUntil(const std::function<bool()>& done, double wallLimit = RunLoop::kHangLimit);
  void advance(double seconds);

 private:
  std::shared_ptr<TextField> editingField() const;

  std::shared_ptr<Window> window_;
};

}  // namespace kit::testing
