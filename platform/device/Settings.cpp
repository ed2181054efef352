/*
 * Builds Settings from a JSON config file and then from environment variables, so a variable wins
 * over the file for the same field. One process-wide copy is kept behind a mutex. Two tables pair
 * each text or number field with its file key and variable name, so reading either source is a
 * loop over the tables. Problems are logged as warnings, and the bad entry or file is skipped
 * without failing the load.
 */
#include "platform/device/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

namespace kit {

namespace {
// Guards both reading and replacing the single process-wide copy.
std::mutex settingsMutex;
Settings& currentSettings() {
  static Settings settings;
  return settings;
}

// The member pointer lets one loop assign any text field of Settings from either source.
struct Member {
  const char* key;          // in the config file
  const char* environment;  // the variable
  std::string Settings::*field;
};

constexpr std::array<Member, 16> kMembers = {{
    {"ApiBaseUrl", "SHOP_API_BASE_URL", &Settings::apiBaseUrl},
    {"CloudUploadUrl", "SHOP_CLOUD_UPLOAD_URL", &Settings::cloudUploadUrl},
    {"HelpSiteUrl", "SHOP_HELP_SITE_URL", &Settings::helpSiteUrl},
    {"AboutProductPageUrl", "SHOP_ABOUT_PRODUCT_PAGE_URL", &Settings::aboutProductPageUrl},
    {"AboutMakerPageUrl", "SHOP_ABOUT_MAKER_PAGE_URL", &Settings::aboutMakerPageUrl},
    {"NewsPageHost", "SHOP_NEWS_PAGE_HOST", &Settings::newsPageHost},
    {"WeiboRedirectUrl", "SHOP_WEIBO_REDIRECT_URL", &Settings::weiboRedirectUrl},
    {"PaymentNotifyUrl", "SHOP_PAYMENT_NOTIFY_URL", &Settings::paymentNotifyUrl},
    {"ShareAppKey", "SHOP_SHARE_APP_KEY", &Settings::shareAppKey},
    {"WeiboAppKey", "SHOP_WEIBO_APP_KEY", &Settings::weiboAppKey},
    {"WeiboAppSecret", "SHOP_WEIBO_APP_SECRET", &Settings::weiboAppSecret},
    {"WeChatAppId", "SHOP_WECHAT_APP_ID", &Settings::weChatAppId},
    {"WeChatAppSecret", "SHOP_WECHAT_APP_SECRET", &Settings::weChatAppSecret},
    {"PushAppId", "SHOP_PUSH_APP_ID", &Settings::pushAppId},
    {"PushAppKey", "SHOP_PUSH_APP_KEY", &Settings::pushAppKey},
    {"PushAppSecret", "SHOP_PUSH_APP_SECRET", &Settings::pushAppSecret},
}};

struct Limit {
  const char* key;
  const char* environment;
  std::int64_t Settings::*field;
};

// Number fields; each accepts only positive whole values.
constexpr std::array<Limit, 6> kLimits = {{
    {"RequestDeadlineSeconds", "SHOP_REQUEST_DEADLINE_SECONDS", &Settings::requestDeadlineSeconds},
    {"ReplyMaxBytes", "SHOP_REPLY_MAX_BYTES", &Settings::replyMaxBytes},
    {"PictureMaxSide", "SHOP_PICTURE_MAX_SIDE", &Settings::pictureMaxSide},
    {"PictureMaxPixels", "SHOP_PICTURE_MAX_PIXELS", &Settings::pictureMaxPixels},
    {"PictureDiskCacheBytes", "SHOP_PICTURE_DISK_CACHE_BYTES", &Settings::pictureDiskCacheBytes},
    {"PictureMemoryBytes", "SHOP_PICTURE_MEMORY_BYTES", &Settings::pictureMemoryBytes},
}};

// 1 << 20 is 1,048,576 bytes, or 1 MiB.
constexpr off_t kMaxConfigBytes = 1 << 20;

void refuse(const std::filesystem::path& file, const std::string& why) {
  Log::warning("settings: ignoring " + file.string() + ": " + why);
}

// The file's bytes when it is a regular file of this user that nobody else may read or change. Opened without
// blocking, so a FIFO in its place is refused instead of holding the start until someone writes into it.
std::optional<std::string> readOwnerOnlyFile(const std::filesystem::path& file) {
  // O_CLOEXEC keeps the descriptor from leaking into child processes started later.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    refuse(file, "it cannot be read");
    return std::nullopt;
  }
  std::optional<std::string> text;
  struct stat status {};
  // fstat runs on the open descriptor, so the checks apply to the very file that is then read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    refuse(file, "it is not a regular file");
  } else if (status.st_uid != ::geteuid()) {
    refuse(file, "it belongs to another user");
  } else if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    refuse(file, "others may read or change it; make it owner-only (chmod 600)");
  } else if (status.st_size > kMaxConfigBytes) {
    refuse(file, "it is too large");
  } else {
    text.emplace(static_cast<std::size_t>(status.st_size), '\0');
    // A single read must return the full size; a short read, as when the file shrank after fstat,
    // refuses it.
    if (::read(fd, text->data(), text->size()) != static_cast<ssize_t>(text->size())) {
      refuse(file, "it cannot be read");
      text.reset();
    }
  }
  ::close(fd);
  return text;
}

const Member* memberKeyed(const std::string& key) {
  for (const auto& member : kMembers) {
    if (key == member.key) return &member;
  }
  return nullptr;
}

const Limit* limitKeyed(const std::string& key) {
  for (const auto& limit : kLimits) {
    if (key == limit.key) return &limit;
  }
  return nullptr;
}

// from_chars must consume the whole text, and the result must be above zero. "42" gives 42, while
// "42s", "0", "-3", "+5" or a value beyond int64 give none.
std::optional<std::int64_t> positiveWhole(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Only an integer JSON number passes, so a JSON 3.0 is refused, as is a text such as "3".
std::optional<std::int64_t> positiveWhole(const Json& value) {
  if (!value.is_number_integer() || value.get<std::int64_t>() <= 0) return std::nullopt;
  return value.get<std::int64_t>();
}

// A bad value leaves the field unchanged. The warning names where the value came from but never
// quotes the value.
void readLimit(Settings& settings, const Limit& limit, std::optional<std::int64_t> value, const std::string& where) {
  if (value) {
    settings.*limit.field = *value;
  } else {
    Log::warning("settings: " + where + " is not a positive whole number; ignored");
  }
}

void trimTrailingSlashes(std::string& address) {
  while (address.ends_with('/')) address.pop_back();
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string Settings::newsPageAddress() const {
  const auto afterLetters = std::ranges::find_if_not(newsPageHost, isAsciiLetter);
  const bool hasScheme =
      afterLetters != newsPageHost.begin() && std::string_view(afterLetters, newsPageHost.end()).starts_with("://");
  return hasScheme ? newsPageHost : "http://" + newsPageHost;
}

const Settings& Settings::current() {
  std::lock_guard lock(settingsMutex);
  return currentSettings();
}

void Settings::setCurrent(Settings settings) {
  std::lock_guard lock(settingsMutex);
  currentSettings() = std::move(settings);
}

bool Settings::readFile(const std::filesystem::path& file) {
  const auto text = readOwnerOnlyFile(file);
  if (!text) return false;
  // Parse errors quote the text they stumbled on, which may be a credential: only say that it failed.
  const auto document = JsonReader::read(*text).value.value_or(Json());
  if (!document.is_object()) {
    refuse(file, "it is not a JSON object");
    return false;
  }
  // Limit keys are tried first, then text members. Any key that is neither is warned about, and a
  // member whose value is not text keeps its earlier value.
  for (const auto& [key, value] : document.items()) {
    const auto* member = memberKeyed(key);
    if (const auto* limit = limitKeyed(key)) {
      readLimit(*this, *limit, positiveWhole(value), file.string() + ": \"" + key + "\"");
    } else if (!member) {
      Log::warning("settings: " + file.string() + ": unknown member \"" + key + "\" ignored");
    } else if (!value.is_string()) {
      Log::warning("settings: " + file.string() + ": \"" + key + "\" is not a text; ignored");
    } else {
      this->*member->field = value.get<std::string>();
    }
  }
  // Trimmed after the whole loop, so the trimming applies whichever entry set the address.
  trimTrailingSlashes(apiBaseUrl);
  return true;
}

void Settings::readEnvironment(const Environment& environment) {
  for (const auto& member : kMembers) {
    auto value = environment(member.environment);
    // An empty variable counts as unset, so it cannot blank out a value taken from the file.
    if (value && !value->empty()) this->*member.field = std::move(*value);
  }
  for (const auto& limit : kLimits) {
    const auto value = environment(limit.environment);
    if (value && !value->empty()) readLimit(*this, limit, positiveWhole(*value), limit.environment);
  }
  // Trimmed again, because a variable may bring back trailing slashes.
  trimTrailingSlashes(apiBaseUrl);
}

std::optional<std::string> Settings::processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

Settings Settings::load(const std::filesystem::path& configFile, const Environment& environment) {
  Settings settings;
  std::error_code error;
  // The error_code overload keeps exists from throwing; a file that cannot be checked is treated
  // as absent. The environment is read in every case, and always last.
  if (std::filesystem::exists(configFile, error)) settings.readFile(configFile);
  settings.readEnvironment(environment);
  return settings;
}

std::filesystem::path Settings::defaultConfigFile(const Environment& environment) {
  // Looks at SHOP_CONFIG first, then XDG_CONFIG_HOME/shop/config.json, then
  // HOME/.config/shop/config.json. An unset HOME falls back to ".", and an empty one gives the
  // relative path .config/shop/config.json.
  if (auto file = environment("SHOP_CONFIG"); file && !file->empty()) return *file;
  if (auto folder = environment("XDG_CONFIG_HOME"); folder && !folder->empty()) {
    return std::filesystem::path(*folder) / "shop" / "config.json";
  }
  return std::filesystem::path(environment("HOME").value_or(".")) / ".config" / "shop" / "config.json";
}

}  // namespace kit
