/*
 * Fakes the sharing library. Each share is logged, recorded and queued with its callback, which
 * hears Begin on a later loop turn. answerShare settles the oldest share: Sina Weibo shares get a
 * posted callback. Other shares go out through WeChatHandBack and wait in a second queue until
 * handleOpenUrl sees a shared-message URL. User-information requests queue separately and are
 * answered or failed oldest first.
 */
#include "platform/device/ScriptedShareClient.h"

#include "platform/core/RunLoop.h"
#include "platform/device/WeChatHandBack.h"

namespace kit {

namespace {
// Success and Cancel map to WeChat's own codes; any other state passes the answer's errorCode
// through unchanged.
int handBackCode(const ShareAnswer& answer) {
  switch (answer.state) {
    case ShareAnswer::State::Success:
      return WeChatAnswer::kSuccess;
    case ShareAnswer::State::Cancel:
      return WeChatAnswer::kCancelled;
    default:
      return answer.errorCode;
  }
}
}  // namespace

void ScriptedShareClient::registerApp(const std::string& appKey) {
  calls_.add("registerApp(" + CallLog::masked(appKey) + ")");
}

void ScriptedShareClient::connectSinaWeibo(const std::string& appKey, const std::string& appSecret,
                                           const std::string& redirectUrl, bool withClientLibrary) {
  calls_.add("connectSinaWeibo(" + CallLog::masked(appKey) + ", " + CallLog::masked(appSecret) + ", " + redirectUrl +
             (withClientLibrary ? ", client library)" : ")"));
}

void ScriptedShareClient::connectWeChat(const std::string& appId, const std::optional<std::string>& appSecret) {
  calls_.add("connectWeChat(" + CallLog::masked(appId) + (appSecret ? ", " + CallLog::masked(*appSecret) : "") +
             ", client library)");
}

void ScriptedShareClient::share(SharePlatform platform, const ShareContent& content, ShareCallback answer) {
  calls_.add(std::string("share(") + shareTargetName(platform) + ", " + content.title + ")");
  shares_.push_back({platform, content});
  held_.push_back({platform, answer});
  // Begin is posted to the loop rather than called, so the caller hears it only after share
  // returns. The copy captured here leaves the original callback held in held_.
  RunLoop::main()->post([answer] { answer({ShareAnswer::State::Begin}); });
  // Every platform except Sina Weibo sends the app away to WeChat.
  if (platform != SharePlatform::SinaWeibo) WeChatHandBack::leaveForWeChat();
}

void ScriptedShareClient::getUserInfo(SharePlatform platform, UserInfoCallback answer) {
  calls_.add(std::string("getUserInfo(") + shareTargetName(platform) + ")");
  userInfo_.push_back(std::move(answer));
}

bool ScriptedShareClient::handleOpenUrl(const std::string& url, WeChatListener& listener) {
  calls_.add("handleOpenUrl(" + url + ")");
  return handBack(url, listener);
}

bool ScriptedShareClient::handleOpenUrl(const std::string& url, const std::string& sourceApplication, const Json&,
                                        WeChatListener& listener) {
  calls_.add("handleOpenUrl(" + url + ", " + sourceApplication + ")");
  return handBack(url, listener);
}

// Returns false for a URL that WeChatHandBack cannot parse, leaving it to other handlers.
bool ScriptedShareClient::handBack(const std::string& url, WeChatListener& listener) {
  auto answer = WeChatHandBack::parse(url);
  if (!answer) return false;
  listener.weChatAnswered(*answer);
  // Only a shared-message answer releases a waiting share callback, oldest first. When none is
  // waiting, the listener still hears the answer.
  if (answer->kind == WeChatAnswer::Kind::SharedMessage && !awaitingUrl_.empty()) {
    auto [callback, shareAnswer] = std::move(awaitingUrl_.front());
    awaitingUrl_.pop_front();
    callback(shareAnswer);
  }
  return true;
}

bool ScriptedShareClient::answerShare(ShareAnswer answer) {
  if (held_.empty()) return false;
  auto held = std::move(held_.front());
  held_.pop_front();
  if (held.platform == SharePlatform::SinaWeibo) {
    // Sina Weibo needs no URL round trip; the callback runs on a later loop turn.
    RunLoop::main()->post([callback = std::move(held.answer), answer] { callback(answer); });
    return true;
  }
  // The hand-back goes out first, and the callback waits in awaitingUrl_. The share's callback
  // fires only when the app passes the URL to handleOpenUrl.
  WeChatHandBack::handBack({WeChatAnswer::Kind::SharedMessage, handBackCode(answer), answer.errorText});
  awaitingUrl_.emplace_back(std::move(held.answer), std::move(answer));
  return true;
}

bool ScriptedShareClient::answerUserInfo(const std::string& uid) {
  if (userInfo_.empty()) return false;
  // The callback is moved into the posted task before pop_front removes its now empty slot. The
  // second user-information field is left empty.
  RunLoop::main()->post([callback = std::move(userInfo_.front()), uid] { callback(true, {uid, ""}, {}); });
  userInfo_.pop_front();
  return true;
}

bool ScriptedShareClient::failUserInfo(ShareError error) {
  if (userInfo_.empty()) return false;
  // Same order as answerUserInfo: the front callback is moved into the task, then popped, and
  // later hears failure with the given error.
  RunLoop::main()->post(
      [callback = std::move(userInfo_.front()), error = std::move(error)] { callback(false, {}, error); });
  userInfo_.pop_front();
  return true;
}

}  // namespace kit
