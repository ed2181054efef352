/*
 * Builds the load-more footer with a title for each of its three states, and takes it from
 * no-more-data back to idle.
 */
#include "platform/ui/RefreshFooter.h"

namespace kit {

RefreshFooter::RefreshFooter(Callback callback)
    : RefreshControl(
          kHeight,
          {{State::Idle, "上拉加载更多"}, {State::Refreshing, "正在加载"}, {State::NoMoreData, "没有更多数据"}}) {
  setRefreshingAction(std::move(callback));
}

void RefreshFooter::leaveNoMoreData() {
  // Only the no-more-data state is left; idle or refreshing stays as it is.
  if (hasNoMoreData()) setState(State::Idle);
}

}  // namespace kit
