/*
 * A Clock that answers from the system's real clocks.
 */
#pragma once

#include "platform/core/Clock.h"

namespace kit {

class SystemClock : public Clock {
 public:
  double unixTime() const override;
  double monotonic() const override;
};

}  // namespace kit
