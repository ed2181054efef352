#pragma once

#include <optional>
#include <string>

namespace kit {

// Where a share goes: WeChat through the installed WeChat client, Sina Weibo directly.
enum class SharePlatform { WeChatSession, WeChatTimeline, SinaWeibo };

// The platform as the person knows it.
inline const char* shareTargetName(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::WeChatSession:
      return "WeChat friends";
    case SharePlatform::WeChatTimeline:
      return "WeChat moments";
    case SharePlatform::SinaWeibo:
      return "Sina Weibo";
  }
  return "?";
}

enum class ShareMediaKind { Text, Image, News };

// What is shared: the content every platform takes, with the WeChat-timeline and Sina Weibo variants.
// Images are referred to by address.
struct ShareContent {
  struct WeChatTimeline {
    ShareMediaKind kind = ShareMediaKind::News;
    std::string text;
    std::string title;
    std::string url;
    std::string imageUrl;
    bool operator==(const WeChatTimeline&) const = default;
  };
  struct SinaWeibo {
    std::string text;
    std::string imageUrl;
    bool operator==(const SinaWeibo&) const = default;
  };

  std::string text;
  std::string defaultText;
  std::string imageUrl;
  std::string title;
  std::string url;
  std::string description;
  ShareMediaKind kind = ShareMediaKind::News;
  std::optional<WeChatTimeline> weChatTimeline;
  std::optional<SinaWeibo> sinaWeibo;

  bool operator==(const ShareContent&) const = default;
};

// How a share went, as the sharing client reports it.
struct ShareAnswer {
  enum class State { Begin, Success, Failure, Cancel };

  State state = State::Begin;
  int errorCode = 0;
  std::string errorText;

  bool operator==(const ShareAnswer&) const = default;
};

// Why a request to the sharing client failed.
struct ShareError {
  int code = 0;
  std::string text;
};

// A platform's user, as the sharing client reports it (the WeChat user's id pays).
struct ShareUser {
  std::string uid;
  std::string nickname;
};

}  // namespace kit
