#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/image/DecodedPictureBudget.h"
#include "platform/image/DiskImageCache.h"
#include "platform/image/Image.h"
#include "platform/net/CurlHttpClient.h"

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
  std::string newsPageHost = "http://127.0.0.1:3000/news";  // a host (and path), with or without its scheme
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

  // Limits, positive whole numbers: how long a request may live however its bytes trickle in, the largest reply
  // received (in bytes), the largest picture decoded (a side and a pixel count, from the header, before anything
  // is allocated), the disk picture cache, and the pixels of all pictures decoded for drawing (in bytes).
  std::int64_t requestDeadlineSeconds = static_cast<std::int64_t>(CurlHttpClient::kDefaultDeadline);
  std::int64_t replyMaxBytes = static_cast<std::int64_t>(CurlHttpClient::kDefaultMaxReplyBytes);
  std::int64_t pictureMaxSide = Image::DecodeLimits{}.maxSide;
  std::int64_t pictureMaxPixels = Image::DecodeLimits{}.maxPixels;
  std::int64_t pictureDiskCacheBytes = DiskImageCache::kDefaultCap;
  std::int64_t pictureMemoryBytes = DecodedPictureBudget::kDefaultCap;

  // The news page: newsPageHost behind "http://", or as it is when it starts with its own scheme (letters, then
  // "://"); a "://" further in, as in a query, is no scheme.
  std::string newsPageAddress() const;

  static const Settings& current();
  static void setCurrent(Settings settings);

  // Takes the members a JSON config file names (the names above, capitalised: "ApiBaseUrl", "WeChatAppSecret",
  // "PictureMaxSide"; the limits as JSON numbers).
  // The file may hold credentials, so one that others may read or change, or that belongs to another user, is
  // refused. False when the file was refused or unreadable; the log says why and never shows a value.
  bool readFile(const std::filesystem::path& file);

  // Takes the SHOP_* variables that are set and not empty (SHOP_API_BASE_URL, SHOP_WECHAT_APP_SECRET, ...).
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  void readEnvironment(const Environment& environment = processEnvironment);
  static std::optional<std::string> processEnvironment(const std::string& name);

  // SHOP_CONFIG when set, else config.json in the user's config folder for the shop ($XDG_CONFIG_HOME/shop or
  // ~/.config/shop).
  static std::filesystem::path defaultConfigFile(const Environment& environment = processEnvironment);
  // The defaults, then the config file when it exists, then the environment.
  static Settings load(const std::filesystem::path& configFile = defaultConfigFile(),
                       const Environment& environment = processEnvironment);
};

}  // namespace kit
