// shop: the app on the simulated device, against the demo shop started in this process (or --server URL), driven
// by commands typed on the console or read from a script (--script FILE, on the manual clock), or shown in a
// window (--window) where the mouse and keyboard act on it.

#include <unistd.h>

#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/AppSession.h"
#include "cli/CommandInterpreter.h"
#include "cli/ConsoleFrontEnd.h"
#include "cli/ScreenShots.h"
#include "cli/ShopOptions.h"
#include "cli/WindowFrontEnd.h"
#include "platform/core/Log.h"

namespace {

// The console shows the app; of the log it shows only what went wrong.
void logProblemsOnly() {
  kit::Log::setSink([](kit::Log::Level level, std::string_view line) {
    if (level >= kit::Log::Level::Warning) std::cerr << "shop: " << line << "\n";
  });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace shop::cli;
  ShopOptions options;
  try {
    options = ShopOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "shop: " << error.what() << "\n" << ShopOptions::kUsage;
    return 2;
  }
  std::ifstream script;
  if (options.script) {
    script.open(*options.script);
    if (!script) {
      std::cerr << "shop: cannot read the script " << options.script->string() << "\n";
      return 2;
    }
  }
  logProblemsOnly();
  try {
    AppSession session(options.session);
    session.launch();
    if (options.window) {
      if (auto window = WindowFrontEnd::open(session, std::cerr)) return window->run();
    }
    CommandInterpreter interpreter(session, ScreenShots(options.shots.value_or(std::filesystem::path())));
    ConsoleFrontEnd console(session, interpreter, std::cout, options.shots.has_value());
    return options.script ? console.runScript(script, options.script->string()) : console.runInteractive(STDIN_FILENO);
  } catch (const std::exception& error) {
    std::cerr << "shop: " << error.what() << "\n";
    return 1;
  }
}
