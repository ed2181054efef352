/*
 * Checks how Settings are assembled: built-in defaults, then an optional JSON config file, then
 * environment variables on top, with problems reported through the Log sink. The fixture captures
 * every logged line and restores the earlier sink afterwards, writes the config file with a chosen
 * permission mode, and serves variables from a map through the Environment callable. Several tests
 * plant a secret-like value in the file and then scan the captured log, so a refused or malformed
 * file must be reported without echoing what it held. Other tests pin down number parsing, URL
 * shaping and where the config file is looked for.
 */
#include "platform/device/Settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>

#include "platform/core/Log.h"
#include "tests/platform/device/DeviceTest.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

// expectNoSecretLogged searches for this value's tail, so it must keep that tail.
constexpr const char* kSecret = "c0ffee-secret-value";

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // The earlier sink is returned and kept so the destructor can put it back; otherwise later
    // tests would log into a destroyed fixture.
    old = Log::setSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
  }
  ~SettingsTest() override { Log::setSink(old); }

  void writeConfig(const std::string& text, mode_t mode = 0600) {
    // Truncation drops the previous case's text, and chmod after writing sets the exact mode
    // whatever the stream created the file with.
    std::ofstream(file, std::ios::trunc) << text;
    ::chmod(file.c_str(), mode);
  }
  Settings::Environment environment() const {
    // A name missing from the map reads as nullopt; a name mapped to an empty string is returned
    // as an empty value.
    return [this](const std::string& name) -> std::optional<std::string> {
      auto found = variables.find(name);
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
  }
  void expectNoSecretLogged() const {
    for (const auto& line : logged) EXPECT_EQ(line.find("secret-value"), std::string::npos) << line;
  }

  shop::testing::TempFolder temp{"device-settings"};
  std::filesystem::path folder = temp.path();
  std::filesystem::path file = folder / "config.json";
  std::map<std::string, std::string> variables;
  std::vector<std::string> logged;
  Log::Sink old;
};

TEST_F(SettingsTest, DefaultsPointAtTheLocalDemoServerAndHoldNoCredentials) {
  // A missing file is no error for load: nothing is logged and every default stays.
  const Settings settings = Settings::load(folder / "absent.json", environment());
  EXPECT_EQ(settings.apiBaseUrl, "http://127.0.0.1:3000");
  EXPECT_TRUE(settings.weChatAppSecret.empty());
  EXPECT_TRUE(settings.pushAppKey.empty());
  EXPECT_TRUE(logged.empty());
}

TEST(Settings, TheNewsPageTakesItsHostWithOrWithoutAScheme) {
  for (const auto& [host, address] : std::map<std::string, std::string>{
           {"news.example.com", "http://news.example.com"},
           {"127.0.0.1:3000/news", "http://127.0.0.1:3000/news"},
           {"http://127.0.0.1:3000/news", "http://127.0.0.1:3000/news"},
           {"https://news.example.com", "https://news.example.com"},
           {"127.0.0.1:3000/news?back=http://shop.test", "http://127.0.0.1:3000/news?back=http://shop.test"},
           {"news.example.com/r/https://x", "http://news.example.com/r/https://x"},
           {"://news.example.com", "http://://news.example.com"},
       }) {
    Settings settings;
    settings.newsPageHost = host;
    EXPECT_EQ(settings.newsPageAddress(), address) << host;
  }
}

TEST_F(SettingsTest, OwnerOnlyFileIsReadAndTheEnvironmentComesOnTop) {
  // The file's ApiBaseUrl has a trailing slash, which the loaded value no longer has.
  writeConfig(R"({"ApiBaseUrl": "https://shop.test/", "WeChatAppSecret": ")" + std::string(kSecret) +
              R"(", "PushAppKey": "file-key", "HelpSiteUrl": "https://help.test"})");
  // The push key in the environment beats the file's, the Weibo secret exists only in the
  // environment, and the empty help URL variable leaves the file's value.
  variables = {
      {"SHOP_PUSH_APP_KEY", "env-key"}, {"SHOP_WEIBO_APP_SECRET", "weibo-secret-value"}, {"SHOP_HELP_SITE_URL", ""}};
  const Settings settings = Settings::load(file, environment());
  EXPECT_EQ(settings.apiBaseUrl, "https://shop.test");
  EXPECT_EQ(settings.weChatAppSecret, kSecret);
  EXPECT_EQ(settings.pushAppKey, "env-key");
  EXPECT_EQ(settings.weiboAppSecret, "weibo-secret-value");
  EXPECT_EQ(settings.helpSiteUrl, "https://help.test");  // an empty variable changes nothing
  EXPECT_TRUE(logged.empty());
}

TEST_F(SettingsTest, LimitsAreWholeNumbersFromTheFileOrTheEnvironment) {
  // The file gives a negative number and a quoted number; the environment gives a number with a
  // unit.
  writeConfig(
      R"({"PictureMaxSide": 2048, "PictureMaxPixels": -1, "PictureDiskCacheBytes": "9", "RequestDeadlineSeconds": 60,
          "PictureMemoryBytes": 1000, "ReplyMaxBytes": 65536})");
  variables = {{"SHOP_REQUEST_DEADLINE_SECONDS", "90"},
               {"SHOP_PICTURE_DISK_CACHE_BYTES", "12MB"},
               {"SHOP_PICTURE_MEMORY_BYTES", "33554432"}};
  const Settings defaults;
  const Settings settings = Settings::load(file, environment());
  EXPECT_EQ(settings.pictureMaxSide, 2048);
  EXPECT_EQ(settings.requestDeadlineSeconds, 90);
  EXPECT_EQ(settings.replyMaxBytes, 65536);
  // The environment's value replaces the file's 1000 here too.
  EXPECT_EQ(settings.pictureMemoryBytes, 33554432);
  // Neither a negative number, nor a text, nor a number with a unit.
  EXPECT_EQ(settings.pictureMaxPixels, defaults.pictureMaxPixels);
  EXPECT_EQ(settings.pictureDiskCacheBytes, defaults.pictureDiskCacheBytes);
  // Each of the three rejected values logs one line and the accepted ones log nothing.
  EXPECT_EQ(logged.size(), 3u);
}

TEST_F(SettingsTest, FileThatOthersMayReadOrChangeIsRefusedWithoutShowingIt) {
  // Each mode grants group or others a read or write bit; the fixture's default 0600 is the only
  // accepted shape here.
  for (mode_t mode : {0640, 0604, 0620, 0602, 0644}) {
    logged.clear();
    writeConfig(R"({"WeChatAppSecret": ")" + std::string(kSecret) + "\"}", mode);
    Settings settings;
    EXPECT_FALSE(settings.readFile(file)) << mode;
    EXPECT_TRUE(settings.weChatAppSecret.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("owner-only"), std::string::npos);
    expectNoSecretLogged();
  }
}

// Cut-short JSON, bare text, a top-level array, and an object with wrongly typed and unknown keys:
// each must be reported, take neither secret field, and never quote the planted value.
TEST_F(SettingsTest, BrokenOrOddFilesNeverShowAValue) {
  const std::vector<std::string> files = {
      R"({"WeChatAppSecret": ")" + std::string(kSecret),  // cut short
      std::string(kSecret),                               // no JSON at all
      R"([")" + std::string(kSecret) + R"("])",           // not an object
      R"({"WeChatAppSecret": 12, "PushAppSecret": [")" + std::string(kSecret) + R"("], "Unknown": ")" +
          std::string(kSecret) + R"("})",
  };
  for (const auto& text : files) {
    logged.clear();
    writeConfig(text);
    Settings settings;
    settings.readFile(file);
    EXPECT_TRUE(settings.weChatAppSecret.empty());
    EXPECT_TRUE(settings.pushAppSecret.empty());
    EXPECT_FALSE(logged.empty()) << text;
    expectNoSecretLogged();
  }
}

TEST_F(SettingsTest, FolderOrMissingFileIsRefusedQuietlyAboutValues) {
  Settings settings;
  // Unlike load with a missing path, readFile returns false and logs one line each for a directory
  // and a missing file.
  EXPECT_FALSE(settings.readFile(folder));
  EXPECT_FALSE(settings.readFile(folder / "absent.json"));
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(SettingsTest, FifoInPlaceOfTheFileIsRefusedWithoutWaitingForAWriter) {
  const auto fifo = folder / "config.fifo";
  // Clears a FIFO left by an earlier interrupted run, or mkfifo would fail.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Runs on another thread because opening a FIFO for reading blocks until a writer appears;
  // readFile is expected to reject it by file type without blocking.
  auto loading = std::async(std::launch::async, [&] { return Settings().readFile(fifo); });
  // A refused FIFO comes back at once; the two minutes only end a hang.
  if (loading.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
    // Let the stuck open go, so the test can end.
    ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    // The failure is recorded but the future is still awaited below, so the check on its result
    // and the log still runs.
    ADD_FAILURE() << "reading the settings waits on a FIFO";
  }
  EXPECT_FALSE(loading.get());
  std::filesystem::remove(fifo);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("not a regular file"), std::string::npos);
}

TEST_F(SettingsTest, EveryCredentialHasAVariable) {
  // Each variable carries its own letter, so the concatenation in field order equals the alphabet
  // only if every field reads its own variable; two crossed variables would swap letters.
  variables = {{"SHOP_SHARE_APP_KEY", "a"},          {"SHOP_WEIBO_APP_KEY", "b"},       {"SHOP_WEIBO_APP_SECRET", "c"},
               {"SHOP_WECHAT_APP_ID", "d"},          {"SHOP_WECHAT_APP_SECRET", "e"},   {"SHOP_PUSH_APP_ID", "f"},
               {"SHOP_PUSH_APP_KEY", "g"},           {"SHOP_PUSH_APP_SECRET", "h"},     {"SHOP_CLOUD_UPLOAD_URL", "i"},
               {"SHOP_PAYMENT_NOTIFY_URL", "j"},     {"SHOP_WEIBO_REDIRECT_URL", "k"},  {"SHOP_NEWS_PAGE_HOST", "l"},
               {"SHOP_ABOUT_PRODUCT_PAGE_URL", "m"}, {"SHOP_ABOUT_MAKER_PAGE_URL", "n"}};
  Settings settings;
  settings.readEnvironment(environment());
  EXPECT_EQ(settings.shareAppKey + settings.weiboAppKey + settings.weiboAppSecret + settings.weChatAppId +
                settings.weChatAppSecret + settings.pushAppId + settings.pushAppKey + settings.pushAppSecret +
                settings.cloudUploadUrl + settings.paymentNotifyUrl + settings.weiboRedirectUrl +
                settings.newsPageHost + settings.aboutProductPageUrl + settings.aboutMakerPageUrl,
            "abcdefghijklmn");
}

TEST_F(SettingsTest, ConfigFileIsFoundWhereTheEnvironmentSays) {
  // SHOP_CONFIG wins over XDG_CONFIG_HOME, which wins over HOME; under either directory the file
  // is "shop/config.json", with ".config" added only under HOME.
  variables = {{"HOME", "/home/p"}};
  EXPECT_EQ(Settings::defaultConfigFile(environment()), "/home/p/.config/shop/config.json");
  variables["XDG_CONFIG_HOME"] = "/cfg";
  EXPECT_EQ(Settings::defaultConfigFile(environment()), "/cfg/shop/config.json");
  variables["SHOP_CONFIG"] = "/etc/shop.json";
  EXPECT_EQ(Settings::defaultConfigFile(environment()), "/etc/shop.json");
}

}  // namespace
}  // namespace kit
