#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/Prompter.h"
#include "platform/device/ScriptedShareClient.h"

namespace kit {

// The sharing client for a person running the app on the desktop: a share becomes a question (send, cancel or
// fail), answered the way the phone delivers it; the WeChat user is a made-up id that stays the same, kept in a
// file of the app container. Credentials are taken but never shown.
// Make it with std::make_shared: answers that come after it is gone are dropped.
class DesktopShareClient : public ScriptedShareClient, public std::enable_shared_from_this<DesktopShareClient> {
 public:
  static constexpr const char* kTopic = "share";

  DesktopShareClient(std::shared_ptr<Prompter> prompter, std::filesystem::path userIdFile);

  void share(SharePlatform platform, const ShareContent& content, ShareCallback answer) override;
  // Answers at once with the stable WeChat user id.
  void getUserInfo(SharePlatform platform, UserInfoCallback answer) override;

  // The id kept in the file, made and written there the first time; a file holding no id is moved aside first.
  std::string weChatUserId();

 private:
  void answered(const std::string& choice);

  std::shared_ptr<Prompter> prompter_;
  std::filesystem::path userIdFile_;
};

}  // namespace kit
