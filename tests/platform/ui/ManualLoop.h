#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AnimationLog.h"
#include "platform/ui/ProgressHud.h"

namespace kit {

// A fresh main loop on a manual clock, and no HUD, alert or animation left from an earlier test.
class ManualLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = RunLoop::main();
    RunLoop::setMain(loop);
    ProgressHud::shared().reset();
    Alert::dismissAll();
    AnimationLog::clear();
  }
  void TearDown() override {
    ProgressHud::shared().reset();
    Alert::dismissAll();
    RunLoop::setMain(previous);
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(clock);
  std::shared_ptr<RunLoop> previous;
};

}  // namespace kit
