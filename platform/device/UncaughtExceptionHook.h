#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// An exception nothing caught, as the handler sees it just before the process ends.
struct UncaughtException {
  std::string description;
  std::vector<std::string> callStackSymbols;
};

// The process's last word on an uncaught exception: the handler runs from std::terminate, then the process
// aborts as it would have.
class UncaughtExceptionHook {
 public:
  using Handler = std::function<void(const UncaughtException&)>;

  static void install(Handler handler);

  // The exception being handled now (or a note that there is none) with the current call stack.
  static UncaughtException current();
};

}  // namespace kit
