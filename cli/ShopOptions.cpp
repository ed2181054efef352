/*
 * Parses the shop command line flag by flag. --window stands alone; every other flag takes the
 * next argument as its value, and width and height are checked by points. After the loop it
 * rejects --script together with --window and puts a scripted session on the manual clock.
 */
#include "cli/ShopOptions.h"

#include <charconv>
#include <stdexcept>

namespace shop::cli {

namespace {

double points(const std::string& flag, const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects trailing characters and values outside 1 to 10000: "390" passes, while "390pt" and "0"
  // throw.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 10000) {
    throw std::invalid_argument(flag + " takes a size in points, not \"" + text + "\"");
  }
  return value;
}

}  // namespace

ShopOptions ShopOptions::parse(const std::vector<std::string>& arguments) {
  ShopOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const auto& flag = arguments[i];
    if (flag == "--window") {
      options.window = true;
      continue;
    }
    // Any flag other than --window that ends the line throws here, even an unknown one, so a lone
    // "--bogus" is reported as needing a value.
    if (i + 1 >= arguments.size()) throw std::invalid_argument(flag + " needs a value");
    const auto& value = arguments[++i];
    if (flag == "--script") {
      options.script = value;
    } else if (flag == "--shots") {
      options.shots = value;
    } else if (flag == "--log") {
      options.log = value;
    } else if (flag == "--server") {
      options.session.serverUrl = value;
    } else if (flag == "--data") {
      options.session.dataFolder = value;
    } else if (flag == "--width") {
      options.session.screen.width = points(flag, value);
    } else if (flag == "--height") {
      options.session.screen.height = points(flag, value);
    } else {
      throw std::invalid_argument("unknown option " + flag);
    }
  }
  if (options.script && options.window) throw std::invalid_argument("--window and --script do not go together");
  if (options.script) options.session.time = SessionOptions::Time::Manual;
  return options;
}

}  // namespace shop::cli
