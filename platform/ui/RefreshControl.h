#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace kit {

class Label;

// What a pull-to-refresh header and a load-more footer share: a refreshing callback, begun at most once until it
// ends, and a title per state. The callback must not keep its screen alive (the screen owns the control through
// its view tree): capture the screen weakly, or give a target with setRefreshingTarget.
class RefreshControl : public View {
 public:
  enum class State { Idle, Refreshing, NoMoreData };
  using Callback = std::function<void()>;

  // The state, for dumps: "idle", "refreshing" or "no more data".
  std::string describe() const override;

  void setRefreshingAction(Callback callback) { callback_ = std::move(callback); }
  // Calls action on target while the target lives; the control holds it weakly.
  template <class T>
  void setRefreshingTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
    setRefreshingAction([weak = std::weak_ptr<T>(target), action] {
      if (auto alive = weak.lock()) ((*alive).*action)();
    });
  }

  // Enters the refreshing state and runs the callback; does nothing while refreshing or after the last page.
  void beginRefreshing();
  // Leaves the refreshing state; any other state stays.
  void endRefreshing();
  bool isRefreshing() const { return state_ == State::Refreshing; }
  State state() const { return state_; }

  const std::string& title(State state) const;
  void setTitle(std::string title, State state);
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

  // A finger pulled the control into view and let go (ScrollView::endDragging calls it; so can a test driver).
  void pulled() { beginRefreshing(); }

 protected:
  RefreshControl(double height, std::map<State, std::string> titles);
  void setState(State state);

 private:
  State state_ = State::Idle;
  Callback callback_;
  std::map<State, std::string> titles_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace kit
