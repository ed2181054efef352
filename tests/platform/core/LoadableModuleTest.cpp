/*
 * Tests that LoadableModule::create gives null for a module that cannot be loaded and logs exactly
 * one line naming that module. The log sink is swapped to capture the lines and then put back.
 */
#include "platform/core/LoadableModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace kit {
namespace {

struct Nothing {};

TEST(LoadableModule, MissingModuleGivesNothingAndSaysWhich) {
  std::vector<std::string> lines;
  // setSink returns the previous sink. It is restored before the assertions, so a failed ASSERT
  // cannot leave the capture in place.
  auto old = Log::setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(LoadableModule::create<Nothing>("kit_no_such_module.so", "kit_no_such_factory"), nullptr);
  Log::setSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("kit_no_such_module.so"), std::string::npos);
}

}  // namespace
}  // namespace kit
