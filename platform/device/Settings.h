#pragma once

#include <string>

namespace kit {

// The build's settings: server addresses and the outside services' credentials. Read at start from an
// owner-only JSON config file or the environment; defaults point at the local demo shop server.
// The credentials are secrets: never log or show them.
struct Settings {
  std::string apiBaseUrl = "http://127.0.0.1:3000";  // scheme and host, no trailing "/"
  std::string cloudUploadUrl = "http://127.0.0.1:3000/upload";
  std::string helpSiteUrl = "http://127.0.0.1:3000/help";
  std::string aboutProductPageUrl = "http://127.0.0.1:3000/about";
  std::string aboutMakerPageUrl = "http://127.0.0.1:3000/maker";
  std::string newsPageHost = "http://127.0.0.1:3000";
  std::string weiboRedirectUrl = "https://127.0.0.1/weibo/callback";
  std::string paymentNotifyUrl;  // where the desktop WeChat stand-in reports a payment; empty: nowhere

  std::string shareAppKey;
  std::string weiboAppKey;
  std::string weiboAppSecret;
  std::string weChatAppId;
  std::string weChatAppSecret;
  std::string pushAppId;
  std::string pushAppKey;
  std::string pushAppSecret;

  static const Settings& current();
  static void setCurrent(Settings settings);
};

}  // namespace kit
