// shop-server: the demo shop on 127.0.0.1 until interrupted. Prints its base URL on the first line of output.

#include <signal.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "server/demo/DemoShop.h"
#include "server/demo/PaymentRoutes.h"

namespace {

struct Options {
  int port = 0;
  // Used when --data is not given.
  std::filesystem::path data = shop::server::demo::Catalogue::defaultFile();
};

constexpr const char* kUsage = "usage: shop-server [--port N] [--data FILE]\n";

std::optional<int> portOf(std::string_view text) {
  int port = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be a number from 0 to 65535: 8080 passes, while 80x, -1 and 70000 fail.
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    // Arguments come in flag and value pairs, and a flag with nothing after it fails the parse; a
    // repeated flag keeps its last value.
    if (i + 1 >= argc) return std::nullopt;
    std::string_view value = argv[++i];
    if (flag == "--port") {
      auto port = portOf(value);
      if (!port) return std::nullopt;
      options.port = *port;
    } else if (flag == "--data") {
      options.data = value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Blocked before the server starts its threads, so only sigwait sees them.
sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocks the signals for this thread; threads started later inherit the mask.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    // Bad arguments print the usage and exit with 2; errors thrown while running exit with 1.
    return 2;
  }
  try {
    auto clock = kit::Clock::current();
    // The catalogue is loaded with the current Unix time from the same clock the shop keeps.
    shop::server::demo::DemoShop shop(shop::server::demo::Catalogue::load(options->data, clock->unixSeconds()), clock);
    auto signals = stopSignals();
    shop.start(options->port);
    // std::endl flushes, so a process reading the first line gets the base URL as soon as start
    // has returned.
    std::cout << shop.baseUrl() << std::endl;
    std::cerr << "shop-server: payment notifications go to " << shop.baseUrl()
              << shop::server::demo::PaymentRoutes::kNotifyPath << "; Ctrl-C stops\n";
    int received = 0;
    // Waits until SIGINT or SIGTERM arrives, then stops the shop.
    sigwait(&signals, &received);
    shop.stop();
  } catch (const std::exception& error) {
    std::cerr << "shop-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
