/*
 * Installs a terminate handler that copies the stored callback, calls it with a description of the
 * current exception and a backtrace, then aborts. Each install replaces the callback and sets the
 * terminate handler again.
 */
#include "platform/device/UncaughtExceptionHook.h"

#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>

namespace kit {

namespace {
std::mutex handlerMutex;
UncaughtExceptionHook::Handler& installedHandler() {
  static UncaughtExceptionHook::Handler handler;
  return handler;
}

std::string describeException(const std::exception_ptr& exception) {
  // No active exception, as when std::terminate is called directly.
  if (!exception) return "terminate called without an active exception";
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

std::vector<std::string> callStack() {
  constexpr int kMaxFrames = 64;
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // backtrace_symbols returns one malloc'd block holding every string, hence a single free; when
  // it fails, the stack comes back empty.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  if (!symbols) return {};
  return {symbols.get(), symbols.get() + count};
}

[[noreturn]] void onTerminate() {
  UncaughtExceptionHook::Handler handler;
  {
    std::lock_guard lock(handlerMutex);
    // Copied out so the handler runs without the lock; a handler that called install would
    // otherwise lock the same mutex twice.
    handler = installedHandler();
  }
  if (handler) handler(UncaughtExceptionHook::current());
  std::abort();
}
}  // namespace

void UncaughtExceptionHook::install(Handler handler) {
  {
    std::lock_guard lock(handlerMutex);
    installedHandler() = std::move(handler);
  }
  std::set_terminate(onTerminate);
}

UncaughtException UncaughtExceptionHook::current() {
  return {describeException(std::current_exception()), callStack()};
}

}  // namespace kit
