#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/AppSession.h"

namespace shop::cli {

// The shop program's command line.
struct ShopOptions {
  std::optional<std::filesystem::path> script;  // --script FILE: run it on the manual clock, then exit
  std::optional<std::filesystem::path> shots;   // --shots DIR: a picture after every command
  std::optional<std::filesystem::path> log;     // --log FILE: every line of the log, appended
  bool window = false;                          // --window: show the app in a window on the desktop
  SessionOptions session;                       // --server URL, --data DIR, --width W, --height H

  static constexpr const char* kUsage =
      "usage: shop [--window | --script FILE] [--server URL] [--data DIR] [--shots DIR] [--log FILE]\n"
      "            [--width POINTS] [--height POINTS]\n";

  // Throws std::invalid_argument, saying what is wrong, for a line it cannot take.
  static ShopOptions parse(const std::vector<std::string>& arguments);
};

}  // namespace shop::cli
