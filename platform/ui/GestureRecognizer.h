#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TargetActions.h"

namespace kit {

class GestureRecognizer;
class View;

// One finger on the screen: the view it touched and where, in root (window) coordinates.
struct Touch {
  std::shared_ptr<View> view;
  Point location;
};

// Held weakly by its recognizers.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // False lets the touch go on as if the recognizer were not there.
  virtual bool gestureRecognizer_shouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) {
    (void)recognizer, (void)touch;
    return true;
  }
  // False keeps a continuous gesture (a pan) from starting.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    (void)recognizer;
    return true;
  }
};

// Watches the touches on its view and sends its actions when it recognises its gesture.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };

  virtual ~GestureRecognizer() = default;
  virtual std::string kind() const = 0;

  void addTarget(const void* owner, std::string action, TargetActions<GestureRecognizer>::Action run) {
    targets_.add(owner, std::move(action), std::move(run));
  }
  void removeTarget(const void* owner, const std::string& action = {}) { targets_.remove(owner, action); }

  // The view it is attached to; none before it is added or after its view is gone.
  std::shared_ptr<View> view() const;
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  State state() const { return state_; }
  void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

  // Whether the recognizer takes this touch: enabled, and not refused by its delegate.
  bool shouldReceive(const Touch& touch);
  // Where the last touch was, in the coordinates of view (null: the root's).
  Point locationInView(const View* view) const;

 protected:
  void setState(State state) { state_ = state; }
  void setLocation(Point rootLocation) { location_ = rootLocation; }
  void sendActions() { targets_.send(*this); }

 private:
  friend class View;
  void attach(View* view) { view_ = view; }

  View* view_ = nullptr;  // cleared by the view's destructor
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  TargetActions<GestureRecognizer> targets_;
  State state_ = State::Possible;
  bool enabled_ = true;
  Point location_;
};

}  // namespace kit
