/*
 * Checks two things about AppContainer. Its constructor creates the whole folder tree under a
 * given root, each folder owner-only, with Preferences and Caches under Library. The process-wide
 * current container falls back to $XDG_DATA_HOME/shop once it is cleared with nullptr, and
 * setCurrent can replace it. The second test changes the environment and the shared container, and
 * puts both back before it ends.
 */
#include "platform/store/AppContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(AppContainer, CreatesThePhonesFoldersOwnerOnly) {
  shop::testing::TempFolder temp{"kit-store"};
  const AppContainer container(temp / "nested" / "shop");
  for (const auto& folder : {container.root(), container.documents(), container.library(), container.preferences(),
                             container.caches(), container.tmp()}) {
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // The permissions must be exactly owner_all (0700), with no group or other bits.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(container.documents(), temp / "nested" / "shop" / "Documents");
  EXPECT_EQ(container.preferences(), temp / "nested" / "shop" / "Library" / "Preferences");
  EXPECT_EQ(container.caches(), temp / "nested" / "shop" / "Library" / "Caches");
}

TEST(AppContainer, CurrentDefaultsToTheDataHomeAndCanBeReplaced) {
  shop::testing::TempFolder temp{"kit-store"};
  const char* saved = std::getenv("XDG_DATA_HOME");
  // getenv's string may be overwritten by the setenv below, so its value is copied first.
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
  // Clearing the container drops any that an earlier test set, so current() builds one from the
  // environment.
  AppContainer::setCurrent(nullptr);
  EXPECT_EQ(AppContainer::current()->root(), temp / "shop");
  // Asking for the current container also created its folders.
  EXPECT_TRUE(fs::is_directory(temp / "shop" / "Documents"));

  auto mine = std::make_shared<AppContainer>(temp / "mine");
  AppContainer::setCurrent(mine);
  EXPECT_EQ(AppContainer::current(), mine);

  // Cleared again so later tests do not get a container rooted in this test's temporary folder.
  AppContainer::setCurrent(nullptr);
  saved ? setenv("XDG_DATA_HOME", savedValue.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kit
