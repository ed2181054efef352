/*
 * Builds the pull-to-refresh header with titles for its idle and refreshing states only.
 */
#include "platform/ui/RefreshHeader.h"

namespace kit {

RefreshHeader::RefreshHeader(Callback callback)
    : RefreshControl(kHeight, {{State::Idle, "下拉刷新"}, {State::Refreshing, "正在刷新"}}) {
  setRefreshingAction(std::move(callback));
}

}  // namespace kit
