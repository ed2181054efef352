/*
 * Tests the signed-in user store. userSaveObjectUser writes the sign-in data to User.plist in
 * documents, turning every scalar into text and leaving nulls out. userGetinfo yields a user only
 * when that file holds a non-empty list. userIsLoginSelf follows the file, while userIsLogin
 * follows the user held by the current AppDelegateState.
 */
#include "services/ICSessionHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TemporaryAppContainer.h"
#include "platform/store/PropertyList.h"
#include "services/AppDelegateState.h"
#include "services/SimpleAppDelegateState.h"
#include "services/models/Object_User.h"

namespace shop {
namespace {

using ICSessionHelperTest = TemporaryAppContainer;

// Mixes a number, a bool and a double in with text so the tests can check how each scalar is
// stored.
const kit::Json kSignInData = kit::Json::parse(R"({
  "account_id": 42, "nick_name": "玩家", "email": "a@b.cn", "token": "secret-token", "avatar": "http://img/a.png",
  "phone_number": "13800138000", "blocked": false, "score": 1.5
})");

TEST_F(ICSessionHelperTest, StoredUserSurvivesARestartWithEveryValueAsText) {
  ASSERT_TRUE(ICSessionHelper::userSaveObjectUser(kSignInData));
  restartStore();

  const auto stored = ICSessionHelper::userGetinfo();
  ASSERT_TRUE(stored.has_value());
  // Scalars come back as text: false is stored as "0" rather than "false", and 1.5 keeps its
  // shortest form.
  EXPECT_EQ((*stored)["account_id"], "42");
  EXPECT_EQ((*stored)["blocked"], "0");
  EXPECT_EQ((*stored)["score"], "1.5");
  EXPECT_EQ((*stored)["nick_name"], "玩家");
  // The stored dictionary must still decode into a user that carries the token.
  const auto user = Object_User::fromJson(*stored);
  ASSERT_TRUE(user.has_value());
  EXPECT_EQ(user->account_id, "42");
  EXPECT_EQ(user->token, "secret-token");
  EXPECT_TRUE(ICSessionHelper::userIsLoginSelf());
}

TEST_F(ICSessionHelperTest, NullMembersAreLeftOutRatherThanStoredAsText) {
  ASSERT_TRUE(ICSessionHelper::userSaveObjectUser({{"account_id", "7"}, {"avatar", nullptr}}));
  const auto stored = ICSessionHelper::userGetinfo();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, (kit::Json{{"account_id", "7"}}));
}

TEST_F(ICSessionHelperTest, StoredUserIsOwnerOnly) {
  ASSERT_TRUE(ICSessionHelper::userSaveObjectUser(kSignInData));
  using std::filesystem::perms;
  const auto filePerms = std::filesystem::status(documents() / "User.plist").permissions();
  EXPECT_EQ(filePerms & perms::all, perms::owner_read | perms::owner_write);
  // The documents folder itself must grant nothing to group or others.
  EXPECT_EQ(std::filesystem::status(documents()).permissions() & (perms::group_all | perms::others_all), perms::none);
}

TEST_F(ICSessionHelperTest, NoUserWhenTheFileIsMissingEmptyOrNoList) {
  EXPECT_FALSE(ICSessionHelper::userIsLoginSelf());
  // An empty list gives no user, and a bare dictionary is rejected even when it looks like a user,
  // because only a list is read.
  ASSERT_TRUE(kit::PropertyList::writeFile(documents() / "User.plist", kit::Json::array()));
  EXPECT_FALSE(ICSessionHelper::userIsLoginSelf());
  ASSERT_TRUE(kit::PropertyList::writeFile(documents() / "User.plist", kit::Json{{"account_id", "1"}}));
  EXPECT_FALSE(ICSessionHelper::userGetinfo().has_value());
}

TEST_F(ICSessionHelperTest, ClearingRemovesTheStoredUser) {
  ASSERT_TRUE(ICSessionHelper::userSaveObjectUser(kSignInData));
  EXPECT_TRUE(ICSessionHelper::userClearData());
  EXPECT_FALSE(ICSessionHelper::userIsLoginSelf());
  // Clearing when nothing is stored still answers true.
  EXPECT_TRUE(ICSessionHelper::userClearData());
}

TEST_F(ICSessionHelperTest, ClearingAnswersFalseWhenTheFileCannotBeRemoved) {
  // A non-empty directory at the file's path cannot be removed, so clearing reports false.
  std::filesystem::create_directories(documents() / "User.plist" / "inside");
  EXPECT_FALSE(ICSessionHelper::userClearData());
}

TEST_F(ICSessionHelperTest, SignedInFollowsTheDelegatesUser) {
  auto state = std::make_shared<SimpleAppDelegateState>();
  AppDelegateState::setCurrent(state);
  EXPECT_FALSE(ICSessionHelper::userIsLogin());
  state->setUserLogin(Object_User{.account_id = "1"});
  EXPECT_TRUE(ICSessionHelper::userIsLogin());
  // Resets the global state so later tests do not see this delegate.
  AppDelegateState::setCurrent(nullptr);
}

}  // namespace
}  // namespace shop
