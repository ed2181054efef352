#pragma once

#include <string>

#include "platform/ui/RefreshControl.h"

namespace kit {

// Pull-to-refresh: sits above a scroll view's content (ScrollView::setRefreshHeader) and begins refreshing when
// pulled down past its height and let go.
class RefreshHeader : public RefreshControl {
 public:
  explicit RefreshHeader(Callback callback = {});

  std::string kind() const override { return "RefreshHeader"; }

  static constexpr double kHeight = 54;
};

}  // namespace kit
