#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/device/ShareContent.h"
#include "platform/device/WeChatAnswer.h"

namespace kit {

// The social sharing client: its registration with the services' credentials, sharing, the platforms' user
// information, and the URLs the WeChat client hands back. Answers come on the main loop.
class ShareClient {
 public:
  using ShareCallback = std::function<void(const ShareAnswer&)>;
  using UserInfoCallback = std::function<void(bool success, const ShareUser& user, const ShareError& error)>;

  virtual ~ShareClient() = default;

  // The process's client; a scripted one until the shop program or a test installs another.
  static std::shared_ptr<ShareClient> current();
  static void setCurrent(std::shared_ptr<ShareClient> client);

  virtual void registerApp(const std::string& appKey) = 0;
  virtual void connectSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUrl,
                                bool withClientLibrary) = 0;
  // Always through the WeChat client library; with the secret the client may read the WeChat user.
  virtual void connectWeChat(const std::string& appId, const std::optional<std::string>& appSecret) = 0;

  // Answers Begin, then Success, Failure (code and text) or Cancel.
  virtual void share(SharePlatform platform, const ShareContent& content, ShareCallback answer) = 0;
  virtual void getUserInfo(SharePlatform platform, UserInfoCallback answer) = 0;

  // When the URL is a WeChat hand-back, tells the listener its answer (before returning) and answers true.
  virtual bool handleOpenUrl(const std::string& url, WeChatListener& listener) = 0;
  virtual bool handleOpenUrl(const std::string& url, const std::string& sourceApplication, const Json& annotation,
                             WeChatListener& listener) = 0;
};

}  // namespace kit
