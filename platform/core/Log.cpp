/*
 * Holds one replaceable sink behind a mutex. write copies the sink under the lock and calls it
 * after unlocking, so a sink may itself log or call setSink without deadlock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace kit {

namespace {
std::mutex sinkMutex;

void writeToStandardError(Log::Level level, std::string_view message) {
  static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
  // The message may not end in NUL, so its length is passed with %.*s; the names follow the order
  // of Level.
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
}

Log::Sink& currentSink() {
  static Log::Sink sink = writeToStandardError;
  return sink;
}
}  // namespace

void Log::write(Level level, std::string_view message) {
  Sink sink;
  {
    std::lock_guard lock(sinkMutex);
    sink = currentSink();
  }
  sink(level, message);
}

Log::Sink Log::setSink(Sink sink) {
  std::lock_guard lock(sinkMutex);
  Sink old = currentSink();
  currentSink() = sink ? std::move(sink) : Sink(writeToStandardError);
  return old;
}

}  // namespace kit
