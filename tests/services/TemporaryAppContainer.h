#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/Settings.h"
#include "platform/net/CookieStore.h"
#include "platform/store/AppContainer.h"
#include "platform/store/UserDefaults.h"
#include "tests/support/TempFolder.h"

namespace shop {

// Each test gets its own app container, user defaults, cookie store and server address.
class TemporaryAppContainer : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Settings settings;
    settings.apiBaseUrl = "http://shop.test";
    kit::Settings::setCurrent(settings);
    restartStore();
    kit::CookieStore::setShared(std::make_shared<kit::CookieStore>());
  }

  void TearDown() override {
    kit::CookieStore::setShared(nullptr);
    kit::UserDefaults::setStandard(nullptr);
    kit::AppContainer::setCurrent(nullptr);
    kit::Settings::setCurrent({});
  }

  // What a new launch sees: fresh container and defaults objects over the same folder.
  void restartStore() {
    kit::AppContainer::setCurrent(std::make_shared<kit::AppContainer>(root_));
    kit::UserDefaults::setStandard(std::make_shared<kit::UserDefaults>(defaultsFile()));
  }

  std::filesystem::path defaultsFile() const { return kit::AppContainer::current()->preferences() / "defaults.plist"; }

  std::filesystem::path documents() const { return kit::AppContainer::current()->documents(); }

  shop::testing::TempFolder temp_{"services"};
  const std::filesystem::path root_ = temp_.path();
};

}  // namespace shop
