#include "platform/store/UserDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AppContainer.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

class UserDefaultsTest : public ::testing::Test {
 protected:
  shop::testing::TempFolder temp{"kit-store"};
  std::filesystem::path file = temp / "preferences.plist";
  UserDefaults defaults{file};
};

TEST_F(UserDefaultsTest, EveryChangeIsOnDiskAtOnceAndReadBackOnReload) {
  defaults.setString("username", "玩家");
  defaults.setBool("isCountdown", true);
  defaults.setInteger("count", -42);
  defaults.setData("userCookies", Bytes{0, 1, 255});
  defaults.setString("cartnum", "3");
  defaults.remove("cartnum");

  const UserDefaults reloaded(file);
  EXPECT_EQ(reloaded.string("username"), "玩家");
  EXPECT_TRUE(reloaded.boolValue("isCountdown"));
  EXPECT_EQ(reloaded.integer("count"), -42);
  EXPECT_EQ(reloaded.data("userCookies"), (Bytes{0, 1, 255}));
  EXPECT_EQ(reloaded.object("cartnum"), std::nullopt);
}

TEST_F(UserDefaultsTest, ReadsValuesOfOtherTypesAsThePhoneDid) {
  defaults.setString("isPush", "0");
  defaults.setString("yes", "YES");
  defaults.setString("number", " 42.9kg");
  defaults.setObject("real", 2.9);
  defaults.setBool("flag", true);
  EXPECT_FALSE(defaults.boolValue("isPush"));
  EXPECT_TRUE(defaults.boolValue("yes"));
  EXPECT_TRUE(defaults.boolValue("real"));
  EXPECT_FALSE(defaults.boolValue("missing"));
  EXPECT_EQ(defaults.integer("number"), 42);
  EXPECT_EQ(defaults.integer("real"), 2);
  EXPECT_EQ(defaults.integer("flag"), 1);
  EXPECT_EQ(defaults.integer("missing"), 0);
  EXPECT_EQ(defaults.string("real"), std::nullopt);
  EXPECT_EQ(defaults.data("number"), std::nullopt);
}

TEST_F(UserDefaultsTest, ObserversSeeTheOldAndNewValueOfTheirKeyOnly) {
  std::vector<std::tuple<std::string, Json, Json>> seen;
  const int token =
      defaults.addObserver("cartnum", [&](const std::string& key, const Json& oldValue, const Json& newValue) {
        EXPECT_EQ(UserDefaults(file).object("cartnum").value_or(Json()), newValue);  // already on disk
        seen.emplace_back(key, oldValue, newValue);
      });
  defaults.setString("cartnum", "3");
  defaults.setString("cartnum", "3");
  defaults.setString("username", "someone");
  defaults.setString("cartnum", "5");
  defaults.remove("cartnum");
  defaults.remove("cartnum");
  defaults.removeObserver(token);
  defaults.setString("cartnum", "7");

  const std::vector<std::tuple<std::string, Json, Json>> expected = {
      {"cartnum", nullptr, "3"}, {"cartnum", "3", "3"}, {"cartnum", "3", "5"}, {"cartnum", "5", nullptr}};
  EXPECT_EQ(seen, expected);
}

TEST_F(UserDefaultsTest, NullRemovesAndAValueTheFileCannotHoldIsRefused) {
  defaults.setString("username", "a");
  defaults.setObject("username", nullptr);
  EXPECT_EQ(defaults.object("username"), std::nullopt);

  defaults.setString("cartnum", "3");
  std::vector<std::string> warnings;
  const auto oldSink = Log::setSink([&](Log::Level, std::string_view message) { warnings.emplace_back(message); });
  defaults.setObject("cartnum", Json::array({nullptr}));
  Log::setSink(oldSink);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(defaults.string("cartnum"), "3");
  EXPECT_EQ(UserDefaults(file).string("cartnum"), "3");
}

TEST_F(UserDefaultsTest, StandardLivesInTheCurrentContainersPreferences) {
  auto container = std::make_shared<AppContainer>(temp / "app");
  AppContainer::setCurrent(container);
  UserDefaults::setStandard(nullptr);
  UserDefaults::standard()->setString("username", "u");
  EXPECT_EQ(UserDefaults(container->preferences() / "preferences.plist").string("username"), "u");

  auto mine = std::make_shared<UserDefaults>(file);
  UserDefaults::setStandard(mine);
  EXPECT_EQ(UserDefaults::standard(), mine);

  UserDefaults::setStandard(nullptr);
  AppContainer::setCurrent(nullptr);
}

}  // namespace
}  // namespace kit
