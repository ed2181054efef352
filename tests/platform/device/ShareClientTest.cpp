/*
 * Checks the share clients against the app lifecycle: a scripted client acts out leaving for the
 * other app and coming back through a hand-back URL, and a desktop client asks the person through
 * a prompter and keeps a generated WeChat user id in a file. DeviceTest supplies the run loop, the
 * delegate and launched(); SharingDelegate sends each opened URL back into the share client and
 * records events, so tests compare the exact order of share callbacks, lifecycle notices and
 * answers. The ShareTest template serves both clients; each subclass only creates its client.
 */
#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/device/DesktopShareClient.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/device/ScriptedShareClient.h"
#include "platform/device/WeChatHandBack.h"
#include "platform/store/AtomicFile.h"
#include "tests/platform/device/DeviceTest.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

using Events = std::vector<std::string>;
using AnswerState = ShareAnswer::State;

// Hands every URL to the sharing client, as the app does while no payment is pending.
class SharingDelegate : public RecordingDelegate, public WeChatListener {
 public:
  // Set by shareTo before launch; both URL handlers dereference it, so no URL may arrive before.
  std::shared_ptr<ShareClient> share;
  std::vector<WeChatAnswer> answers;

  bool openUrl(const std::string& url, const std::string& source, const Json& annotation) override {
    events.push_back("openUrl");
    // The result reports whether the share client took the URL.
    return share->handleOpenUrl(url, source, annotation, *this);
  }
  bool handleOpenUrl(const std::string& url) override {
    events.push_back("handleOpenUrl");
    return share->handleOpenUrl(url, *this);
  }
  void weChatAnswered(const WeChatAnswer& answer) override {
    events.push_back("answer " + std::to_string(answer.errorCode));
    answers.push_back(answer);
  }
};

template <typename Client>
class ShareTest : public DeviceTest<SharingDelegate> {
 protected:
  // Hands the client to the delegate before launching, then shares and runs the loop so the
  // immediate begin answer and any leave-app notices are recorded.
  void shareTo(SharePlatform platform) {
    delegate->share = share;
    launched();
    share->share(platform, content, [this](const ShareAnswer& answer) {
      heard.push_back(answer);
      // Going by the expected events, the begin answer shows as "share 0", Success as "share 1"
      // and Failure as "share 2".
      delegate->events.push_back("share " + std::to_string(static_cast<int>(answer.state)));
    });
    loop->runUntilIdle();
  }

  ShareContent content{.text = "好游戏", .title = "Game", .url = "http://127.0.0.1:3000/games/7"};
  std::vector<ShareAnswer> heard;
  std::shared_ptr<Client> share;
};

class ScriptedShareTest : public ShareTest<ScriptedShareClient> {
 protected:
  ScriptedShareTest() { share = std::make_shared<ScriptedShareClient>(); }
};

TEST_F(ScriptedShareTest, WeChatShareBeginsLeavesAndComesBackThroughTheUrl) {
  shareTo(SharePlatform::WeChatSession);
  // A WeChat share begins, then the app resigns and goes to the background while one share is held
  // awaiting its answer.
  EXPECT_EQ(delegate->events, (Events{"share 0", "resign", "background"}));
  EXPECT_EQ(share->heldShares(), 1u);

  // Answering replays the return trip: foreground, the hand-back URL, the WeChat answer, the
  // share's success, and activation last.
  ASSERT_TRUE(share->answerShare({AnswerState::Success}));
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events,
            (Events{"share 0", "resign", "background", "foreground", "openUrl", "answer 0", "share 1", "active"}));
  ASSERT_EQ(delegate->answers.size(), 1u);
  EXPECT_EQ(delegate->answers[0].kind, WeChatAnswer::Kind::SharedMessage);
  EXPECT_EQ(heard.back(), (ShareAnswer{AnswerState::Success}));
  // Only one share was held, so a second answer finds nothing and returns false.
  EXPECT_FALSE(share->answerShare({AnswerState::Success}));
}

TEST_F(ScriptedShareTest, WeChatFailureAndCancelReachTheShareAsAnswered) {
  shareTo(SharePlatform::WeChatTimeline);
  // A second share is held behind the first, and answers are matched in the order the shares
  // began: failure to the first, cancel to the second.
  share->share(SharePlatform::WeChatTimeline, content, [&](const ShareAnswer& answer) { heard.push_back(answer); });
  share->answerShare({AnswerState::Failure, 7, "no network"});
  share->answerShare({AnswerState::Cancel});
  loop->runUntilIdle();
  ASSERT_EQ(heard.size(), 4u);  // two begins, then the answers in order
  EXPECT_EQ(heard[2], (ShareAnswer{AnswerState::Failure, 7, "no network"}));
  EXPECT_EQ(heard[3], (ShareAnswer{AnswerState::Cancel}));
  ASSERT_EQ(delegate->answers.size(), 2u);
  // A share cancel reaches the WeChat listener as the kCancelled code.
  EXPECT_EQ(delegate->answers[1].errorCode, WeChatAnswer::kCancelled);
}

TEST_F(ScriptedShareTest, SinaWeiboIsSharedDirectlyWithoutLeavingTheApp) {
  // Sina Weibo answers without the app leaving, so only the begin and the failure are recorded,
  // with code and message passed through unchanged.
  shareTo(SharePlatform::SinaWeibo);
  share->answerShare({AnswerState::Failure, 20012, "too long"});
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"share 0", "share 2"}));
  EXPECT_EQ(heard.back(), (ShareAnswer{AnswerState::Failure, 20012, "too long"}));
}

TEST_F(ScriptedShareTest, OlderUrlFormReachesTheSameHandBack) {
  shareTo(SharePlatform::WeChatSession);
  // A hand-back URL built for a payment is still taken and reaches weChatAnswered, but produces no
  // share callback; a foreign URL is declined.
  const auto url = WeChatHandBack::url({WeChatAnswer::Kind::Payment, 0, ""});
  EXPECT_TRUE(share->handleOpenUrl(url, *delegate));
  EXPECT_FALSE(share->handleOpenUrl("http://elsewhere/", *delegate));
  EXPECT_EQ(delegate->answers.size(), 1u);
  EXPECT_EQ(heard.size(), 1u);  // a payment answer is not the share's
}

TEST_F(ScriptedShareTest, RecordsRegistrationWithCredentialsMasked) {
  // Every key and secret is recorded as "<secret>" while the redirect URL shows; the final Weibo
  // flag, and every WeChat call, add "client library", and a WeChat call without a secret masks
  // only the id.
  share->registerApp("0123456789ab");
  share->connectSinaWeibo("1234567890", "weibo-secret", "https://a.test/cb", false);
  share->connectSinaWeibo("1234567890", "weibo-secret", "https://a.test/cb", true);
  share->connectWeChat("wx0123456789abcdef", std::nullopt);
  share->connectWeChat("wx0123456789abcdef", "wechat-secret");
  EXPECT_EQ(share->calls(),
            (Events{"registerApp(<secret>)", "connectSinaWeibo(<secret>, <secret>, https://a.test/cb)",
                    "connectSinaWeibo(<secret>, <secret>, https://a.test/cb, client library)",
                    "connectWeChat(<secret>, client library)", "connectWeChat(<secret>, <secret>, client library)"}));
}

TEST_F(ScriptedShareTest, UserInfoIsHeldUntilAnswered) {
  std::vector<std::pair<bool, std::string>> users;
  // Requests are held in order: the first gets the user, the second the failure, and a third
  // answer finds none held; callbacks run only when the loop turns.
  auto ask = [&] {
    share->getUserInfo(SharePlatform::WeChatSession, [&](bool ok, const ShareUser& user, const ShareError& error) {
      users.emplace_back(ok, ok ? user.uid : std::to_string(error.code));
    });
  };
  ask();
  ask();
  loop->runUntilIdle();
  EXPECT_TRUE(users.empty());
  EXPECT_TRUE(share->answerUserInfo("o-user"));
  EXPECT_TRUE(share->failUserInfo({-3, "denied"}));
  EXPECT_FALSE(share->answerUserInfo("o-user"));
  loop->runUntilIdle();
  EXPECT_EQ(users, (std::vector<std::pair<bool, std::string>>{{true, "o-user"}, {false, "-3"}}));
}

class DesktopShareTest : public ShareTest<DesktopShareClient> {
 protected:
  DesktopShareTest() { share = std::make_shared<DesktopShareClient>(prompter, idFile); }

  shop::testing::TempFolder temp{"device-share"};
  std::filesystem::path folder = temp.path();
  std::filesystem::path idFile = folder / "WeChatUserId";
  std::shared_ptr<QueuedPrompter> prompter = std::make_shared<QueuedPrompter>();
};

TEST_F(DesktopShareTest, AsksAndAnswersAsThePersonChose) {
  // Each choice on the single "share" question maps to one answer state; heard holds the begin
  // answer and then that state.
  for (const auto& [choice, state] : std::vector<std::pair<std::string, AnswerState>>{
           {"send", AnswerState::Success}, {"cancel", AnswerState::Cancel}, {"fail", AnswerState::Failure}}) {
    heard.clear();
    shareTo(SharePlatform::WeChatSession);
    ASSERT_EQ(prompter->pending().size(), 1u);
    const auto question = prompter->pending().front();
    EXPECT_EQ(question.topic, "share");
    EXPECT_NE(question.text.find("WeChat friends"), std::string::npos);
    EXPECT_TRUE(prompter->answer("share", choice));
    loop->runUntilIdle();
    ASSERT_EQ(heard.size(), 2u) << choice;
    EXPECT_EQ(heard[1].state, state) << choice;
  }
}

// The generated id is 28 characters starting with 'o', its file is readable and writable by the
// owner only, and a second client on the same file reads back the same id.
TEST_F(DesktopShareTest, WeChatUserIdIsMadeOnceAndKept) {
  std::optional<std::string> first;
  share->getUserInfo(SharePlatform::WeChatSession,
                     [&](bool ok, const ShareUser& user, const ShareError&) { first = ok ? user.uid : ""; });
  loop->runUntilIdle();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), 28u);
  EXPECT_EQ((*first)[0], 'o');
  EXPECT_EQ(std::filesystem::status(idFile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  auto again = std::make_shared<DesktopShareClient>(prompter, idFile);
  EXPECT_EQ(again->weChatUserId(), *first);
}

// A stored id of the wrong shape is moved to "WeChatUserId.damaged" before a fresh id takes its
// place.
TEST_F(DesktopShareTest, ADamagedWeChatUserIdIsKeptAsideBeforeANewOneIsWritten) {
  const std::string damaged = "o-cut-sho";
  ASSERT_TRUE(AtomicFile::write(idFile, Bytes(damaged.begin(), damaged.end())));
  const auto id = share->weChatUserId();
  EXPECT_EQ(id.size(), 28u);
  EXPECT_EQ(AtomicFile::read(idFile), Bytes(id.begin(), id.end()));
  EXPECT_EQ(AtomicFile::read(folder / "WeChatUserId.damaged"), Bytes(damaged.begin(), damaged.end()));
}

// While the opens fail with EMFILE, the client hands out a different id but leaves the file alone,
// so the kept id returns once the failure is lifted.
TEST_F(DesktopShareTest, AWeChatUserIdNotOpenedForWantOfADescriptorIsNotWrittenOver) {
  const auto kept = share->weChatUserId();
  {
    const shop::testing::FailingOpens opens("WeChatUserId", shop::testing::FailingOpens::Of::Reading, EMFILE, {1});
    EXPECT_NE(share->weChatUserId(), kept);
  }
  EXPECT_EQ(share->weChatUserId(), kept);
}

}  // namespace
}  // namespace kit
