#pragma once

#include <filesystem>
#include <memory>

#include "platform/device/DesktopPushClient.h"
#include "platform/device/PushClient.h"

namespace shop::testing {

// An app fixture whose push client is the desktop stand-in, polling a spool folder in the container that a
// person (shop-push) drops messages into.
template <class Fixture>
class PushSpoolFixture : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    spool = this->containerRoot() / "push-spool";
    desktop = std::make_shared<kit::DesktopPushClient>(spool);
    kit::PushClient::setCurrent(desktop);
  }
  void TearDown() override {
    desktop.reset();
    Fixture::TearDown();
  }

  std::filesystem::path spool;
  std::shared_ptr<kit::DesktopPushClient> desktop;
};

}  // namespace shop::testing
