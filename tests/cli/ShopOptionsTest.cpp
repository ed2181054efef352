/*
 * Covers ShopOptions::parse, which turns command-line words into shop options and nested session
 * options. With no arguments there is no script, log, server or data folder, time runs in real
 * time, and the screen is 320 by 568. A script switches the session to the manual clock, while
 * --window keeps real time and may appear anywhere in the line. Unknown words, missing values,
 * non-numeric or zero sizes, bare positional words, and --window combined with --script all throw
 * std::invalid_argument.
 */
#include "cli/ShopOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace shop::cli {
namespace {

TEST(ShopOptions, NoArgumentsRunTheDemoShopOnRealTime) {
  const auto options = ShopOptions::parse({});
  EXPECT_FALSE(options.script);
  EXPECT_FALSE(options.log);
  EXPECT_FALSE(options.session.serverUrl);
  EXPECT_FALSE(options.session.dataFolder);
  EXPECT_EQ(options.session.time, SessionOptions::Time::Real);
  EXPECT_EQ(options.session.screen, (kit::Size{320, 568}));
}

TEST(ShopOptions, AScriptRunsOnTheManualClock) {
  const auto options =
      ShopOptions::parse({"--script", "examples/browse.shop", "--data", "/tmp/d", "--server", "http://127.0.0.1:3000",
                          "--shots", "shots", "--log", "shop.log", "--width", "375", "--height", "667"});
  EXPECT_EQ(options.script, "examples/browse.shop");
  EXPECT_EQ(options.session.time, SessionOptions::Time::Manual);
  EXPECT_EQ(options.session.dataFolder, "/tmp/d");
  EXPECT_EQ(options.session.serverUrl, "http://127.0.0.1:3000");
  EXPECT_EQ(options.shots, "shots");
  EXPECT_EQ(options.log, "shop.log");
  EXPECT_EQ(options.session.screen, (kit::Size{375, 667}));
}

TEST(ShopOptions, AWindowRunsOnRealTimeWithTheOtherOptionsAnywhere) {
  for (const auto& line :
       std::vector<std::vector<std::string>>{{"--window", "--width", "375"}, {"--width", "375", "--window"}}) {
    const auto options = ShopOptions::parse(line);
    EXPECT_TRUE(options.window);
    EXPECT_EQ(options.session.time, SessionOptions::Time::Real);
    EXPECT_EQ(options.session.screen.width, 375);
  }
  EXPECT_FALSE(ShopOptions::parse({}).window);
}

TEST(ShopOptions, RefusesWhatItDoesNotKnow) {
  const std::vector<std::vector<std::string>> lines{{"--script"},
                                                    {"--window", "1"},
                                                    {"--log"},
                                                    {"--width", "wide"},
                                                    {"--height", "0"},
                                                    {"browse.shop"},
                                                    {"--window", "--script", "a.shop"}};
  // line[0] names the failing case in the message; every case here has at least one word.
  for (const auto& line : lines) EXPECT_THROW(ShopOptions::parse(line), std::invalid_argument) << line[0];
}

}  // namespace
}  // namespace shop::cli
