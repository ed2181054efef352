#include "app/AppMain.h"

#include <memory>

#include "app/AppDelegate.h"
#include "platform/device/Application.h"

namespace shop {

int AppMain(int argc, char** argv, kit::Json launchOptions) {
  return kit::Application::main(
      argc, argv, [] { return std::make_shared<AppDelegate>(); }, std::move(launchOptions));
}

}  // namespace shop
