// shop: the app on the simulated device, against the demo shop started in this process (or --server URL), driven
// by commands typed on the console or read from a script (--script FILE, on the manual clock), or shown in a
// window (--window) where the mouse and keyboard act on it; the whole log goes to a file with --log FILE. The window
// lives in shop-window, built from this file with SDL2, which the shop program runs in its place for --window, so
// scripts start without loading SDL2.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/AppSession.h"
#include "cli/CommandInterpreter.h"
#include "cli/ConsoleFrontEnd.h"
#include "cli/ScreenShots.h"
#include "cli/ShopLog.h"
#include "cli/ShopOptions.h"
#ifdef SHOP_WINDOW
#include "cli/WindowFrontEnd.h"
#endif

namespace {

#ifndef SHOP_WINDOW
// Runs shop-window from this program's folder with the same arguments; returns only when it could not.
int runWindowProgram(char** argv) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto program = (error ? std::filesystem::path(argv[0]) : self).parent_path() / "shop-window";
  ::execv(program.c_str(), argv);
  std::cerr << "shop: cannot run " << program.string() << " for the window: " << std::strerror(errno) << "\n";
  return 1;
}
#endif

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
#ifndef SHOP_WINDOW
  if (options.window) return runWindowProgram(argv);
#endif
  std::ifstream script;
  if (options.script) {
    script.open(*options.script);
    if (!script) {
      std::cerr << "shop: cannot read the script " << options.script->string() << "\n";
      return 2;
    }
  }
  try {
    ShopLog(std::cerr, options.log).install();
  } catch (const std::runtime_error& error) {
    std::cerr << "shop: " << error.what() << "\n";
    return 2;
  }
  try {
    AppSession session(options.session);
    session.launch();
#ifdef SHOP_WINDOW
    if (options.window) {
      if (auto window = WindowFrontEnd::open(session, std::cerr)) return window->run();
    }
#endif
    CommandInterpreter interpreter(session, ScreenShots(options.shots.value_or(std::filesystem::path())));
    ConsoleFrontEnd console(session, interpreter, std::cout, options.shots.has_value());
    return options.script ? console.runScript(script, options.script->string()) : console.runInteractive(STDIN_FILENO);
  } catch (const std::exception& error) {
    std::cerr << "shop: " << error.what() << "\n";
    return 1;
  }
}
