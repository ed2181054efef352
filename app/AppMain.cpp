/*
 * Hands the entry arguments and launch options to the platform's main loop, with a factory that
 * makes the delegate when the application asks for it.
 */
#include "app/AppMain.h"

#include <memory>

#include "app/ShopComposition.h"
#include "frame/AppDelegate.h"
#include "platform/device/Application.h"

namespace shop {

int AppMain(int argc, char** argv, kit::Json launchOptions) {
  return kit::Application::main(
      argc, argv, [] { return makeAppDelegate(); }, std::move(launchOptions));
}

}  // namespace shop
