/*
 * Checks the uncaught-exception hook: an installed handler hears the exception's description and
 * stack symbols before the process ends, and current() describes whichever exception is being
 * handled, with fixed texts when there is none or it is not a std::exception.
 */
#include "platform/device/UncaughtExceptionHook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

namespace kit {
namespace {

void writeToStandardError(const UncaughtException& exception) {
  std::fprintf(stderr, "CRASH: %s\n", exception.description.c_str());
  std::fprintf(stderr, "Stack Trace: %zu frames\n", exception.callStackSymbols.size());
}

TEST(UncaughtExceptionHookDeathTest, HandlerHearsTheExceptionAndTheStackThenTheProcessEnds) {
  // The "threadsafe" style re-executes the test binary to run the death statement, which starts a
  // thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        UncaughtExceptionHook::install(writeToStandardError);
        std::thread([] { throw std::runtime_error("boom"); }).join();
      },
      "CRASH: boom\nStack Trace: [1-9][0-9]* frames");
}

TEST(UncaughtExceptionHook, CurrentDescribesTheExceptionBeingHandled) {
  EXPECT_EQ(UncaughtExceptionHook::current().description, "terminate called without an active exception");
  try {
    throw std::logic_error("bad state");
  } catch (...) {
    const auto exception = UncaughtExceptionHook::current();
    EXPECT_EQ(exception.description, "bad state");
    EXPECT_FALSE(exception.callStackSymbols.empty());
  }
  try {
    throw 42;
  } catch (...) {
    EXPECT_EQ(UncaughtExceptionHook::current().description, "an exception that is not a std::exception");
  }
}

}  // namespace
}  // namespace kit
