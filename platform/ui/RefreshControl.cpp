/*
 * Holds a refreshing state machine (idle, refreshing, no more data) and a full-size label showing
 * the current state's title. beginRefreshing moves idle to refreshing and runs the callback.
 * endRefreshing returns to idle. Every state change and every title edit for the current state
 * updates the label.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/Label.h"

namespace kit {

RefreshControl::RefreshControl(double height, std::map<State, std::string> titles)
    : View(Rect{0, 0, 0, height}), titles_(std::move(titles)), titleLabel_(std::make_shared<Label>(bounds())) {
  setBackgroundColor(Color::clear());
  titleLabel_->setAutoresizingMask(Autoresize::Width | Autoresize::Height);
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setFont(Font::system(14));
  titleLabel_->setTextColor(Color::gray());
  addSubview(titleLabel_);
  // Setting the state here gives the label its idle title from the given map.
  setState(State::Idle);
}

std::string RefreshControl::describe() const {
  switch (state_) {
    case State::Idle:
      return "idle";
    case State::Refreshing:
      return "refreshing";
    case State::NoMoreData:
      return "no more data";
  }
  return {};
}

void RefreshControl::beginRefreshing() {
  if (state_ != State::Idle) return;
  // The state is set before the callback runs, so the callback sees isRefreshing and a nested
  // begin does nothing.
  setState(State::Refreshing);
  if (callback_) {
    auto callback = callback_;  // the callback may replace itself
    callback();
  }
}

void RefreshControl::endRefreshing() {
  // No more data is left alone, so it cannot be reset to idle this way.
  if (state_ == State::Refreshing) setState(State::Idle);
}

const std::string& RefreshControl::title(State state) const {
  // A state with no title yields a static empty string, so the returned reference stays valid.
  static const std::string none;
  auto found = titles_.find(state);
  return found == titles_.end() ? none : found->second;
}

void RefreshControl::setTitle(std::string title, State state) {
  titles_[state] = std::move(title);
  // Only the current state's title is on show, so other states' titles are just stored.
  if (state == state_) titleLabel_->setText(titles_[state]);
}

void RefreshControl::setState(State state) {
  state_ = state;
  titleLabel_->setText(title(state));
}

}  // namespace kit
