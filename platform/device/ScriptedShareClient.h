#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/ShareClient.h"

namespace kit {

// A sharing client that records each call (credentials masked) and holds each share and user-information
// request until the test (or a person, through the desktop stand-in) answers it, oldest first.
class ScriptedShareClient : public ShareClient {
 public:
  struct Share {
    SharePlatform platform;
    ShareContent content;
  };

  void registerApp(const std::string& appKey) override;
  void connectSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUrl,
                        bool withClientLibrary) override;
  void connectWeChat(const std::string& appId, const std::optional<std::string>& appSecret) override;
  // A WeChat share takes the person to the WeChat client (the app goes to the background); Sina Weibo is direct.
  void share(SharePlatform platform, const ShareContent& content, ShareCallback answer) override;
  void getUserInfo(SharePlatform platform, UserInfoCallback answer) override;
  bool handleOpenUrl(const std::string& url, WeChatListener& listener) override;
  bool handleOpenUrl(const std::string& url, const std::string& sourceApplication, const Json& annotation,
                     WeChatListener& listener) override;

  const std::vector<std::string>& calls() const { return calls_.calls(); }
  const std::vector<Share>& shares() const { return shares_; }
  std::size_t heldShares() const { return held_.size(); }
  std::size_t heldUserInfoRequests() const { return userInfo_.size(); }

  // Answers the oldest held share. Through WeChat it comes back as the phone delivers it: the hand-back URL,
  // then the app becoming active, and the share's callback hears it when the app hands the URL back here.
  // Sina Weibo answers at once. False when none is held.
  bool answerShare(ShareAnswer answer);
  // Answers the oldest held user-information request; false when none is held.
  bool answerUserInfo(const std::string& uid);
  bool failUserInfo(ShareError error);

 private:
  struct Held {
    SharePlatform platform;
    ShareCallback answer;
  };

  bool handBack(const std::string& url, WeChatListener& listener);

  CallLog calls_;
  std::vector<Share> shares_;
  std::deque<Held> held_;
  std::deque<std::pair<ShareCallback, ShareAnswer>> awaitingUrl_;
  std::deque<UserInfoCallback> userInfo_;
};

}  // namespace kit
