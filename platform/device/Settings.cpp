#include "platform/device/Settings.h"

#include <mutex>

namespace kit {

namespace {
std::mutex settingsMutex;
Settings& currentSettings() {
  static Settings settings;
  return settings;
}
}  // namespace

const Settings& Settings::current() {
  std::lock_guard lock(settingsMutex);
  return currentSettings();
}

void Settings::setCurrent(Settings settings) {
  std::lock_guard lock(settingsMutex);
  currentSettings() = std::move(settings);
}

}  // namespace kit
