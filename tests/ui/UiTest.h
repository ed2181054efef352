#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace shop {

// A fresh main loop on a manual clock and a screen-sized key window, with a person's finger on it.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    kit::RunLoop::setMain(loop);
    window->makeKeyAndVisible();
  }
  ~UiTest() override { kit::RunLoop::setMain(nullptr); }
  void TearDown() override {
    kit::ProgressHud::shared().reset();
    kit::Alert::dismissAll();
  }

  std::shared_ptr<kit::ManualClock> clock = std::make_shared<kit::ManualClock>();
  std::shared_ptr<kit::RunLoop> loop = std::make_shared<kit::RunLoop>(clock);
  std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
  kit::testing::Driver driver{window};
};

}  // namespace shop
