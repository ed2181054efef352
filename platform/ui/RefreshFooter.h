#pragma once

#include <string>

#include "platform/ui/RefreshControl.h"

namespace kit {

// Load-more: sits below a scroll view's content (ScrollView::setRefreshFooter) and begins refreshing when pulled
// up at the end. Once told there is no more data it shows that state's title and never calls back until it leaves that
// state.
class RefreshFooter : public RefreshControl {
 public:
  explicit RefreshFooter(Callback callback = {});

  std::string kind() const override { return "RefreshFooter"; }

  // Enters the no-more-data state, ending a refresh in progress.
  void enterNoMoreData() { setState(State::NoMoreData); }
  // Leaves the no-more-data state; any other state stays.
  void leaveNoMoreData();
  bool hasNoMoreData() const { return state() == State::NoMoreData; }

  static constexpr double kHeight = 44;
};

}  // namespace kit
