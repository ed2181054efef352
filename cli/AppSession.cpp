#include "cli/AppSession.h"

#include <cmath>

#include "app/ShopComposition.h"
#include "cli/PushSpool.h"
#include "frame/AppDelegate.h"
#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SystemClock.h"
#include "platform/device/Application.h"
#include "platform/device/DesktopImagePickerClient.h"
#include "platform/device/DesktopPushClient.h"
#include "platform/device/DesktopScannerClient.h"
#include "platform/device/DesktopShareClient.h"
#include "platform/device/DesktopWeChatClient.h"
#include "platform/device/ImagePickerClient.h"
#include "platform/device/PushClient.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/device/ScannerClient.h"
#include "platform/device/Settings.h"
#include "platform/device/ShareClient.h"
#include "platform/device/WeChatClient.h"
#include "platform/image/RemoteImageLoader.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/AppContainer.h"
#include "platform/store/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AnimationLog.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "server/demo/DemoShop.h"
#include "server/demo/PaymentRoutes.h"
#include "services/AppDelegateState.h"
#include "services/NetWorkHelper.h"

namespace shop::cli {

namespace {

std::shared_ptr<kit::Clock> clockFor(SessionOptions::Time time) {
  if (time == SessionOptions::Time::Real) return std::make_shared<kit::SystemClock>();
  // Today's date, so the catalogue's releases fall as they would, but whole seconds from there on.
  return std::make_shared<kit::ManualClock>(std::floor(kit::SystemClock().unixTime()));
}

void moveOrigin(std::string& address, const std::string& from, const std::string& to) {
  if (address.starts_with(from)) address = to + address.substr(from.size());
}

}  // namespace

AppSession::AppSession(SessionOptions options) : options_(std::move(options)), clock_(clockFor(options_.time)) {
  kit::Clock::setCurrent(clock_);
  kit::Screen::main().setSize(options_.screen);
  kit::Screen::main().setScale(2);
  startServer();
  installProcess();
}

AppSession::~AppSession() {
  if (application_) {
    application_->hub().terminate();
    // What the app does on leaving runs, but a reply still dripping in does not hold the program.
    loop_->runUntilIdle(kLeaveLimit);
  }
  driver_.reset();
  application_.reset();
  kit::Application::setShared(nullptr);
  AppDelegateState::setCurrent(nullptr);
  kit::ProgressHud::shared().reset();
  kit::Alert::dismissAll();
  kit::AnimationLog::clear();
  kit::RemoteImageLoader::setShared(nullptr);
  NetWorkHelper::shareInstance().setNetworkManager(nullptr);
  kit::PushClient::setCurrent(nullptr);
  kit::ShareClient::setCurrent(nullptr);
  kit::WeChatClient::setCurrent(nullptr);
  kit::ImagePickerClient::setCurrent(nullptr);
  kit::ScannerClient::setCurrent(nullptr);
  scanner_.reset();
  push_.reset();
  share_.reset();
  weChat_.reset();
  client_.reset();
  kit::CookieStore::setShared(nullptr);
  kit::UserDefaults::setStandard(nullptr);
  kit::AppContainer::setCurrent(nullptr);
  kit::RunLoop::setMain(nullptr);
  loop_.reset();
  if (demoShop_) demoShop_->stop();
  kit::Settings::setCurrent({});
  kit::Clock::setCurrent(nullptr);
}

void AppSession::pointAt(kit::Settings& settings, const std::string& serverUrl) {
  const std::string demo = kit::Settings{}.apiBaseUrl;
  settings.apiBaseUrl = serverUrl;
  for (auto* address : {&settings.cloudUploadUrl, &settings.helpSiteUrl, &settings.aboutProductPageUrl,
                        &settings.aboutMakerPageUrl, &settings.newsPageHost}) {
    moveOrigin(*address, demo, serverUrl);
  }
  if (settings.paymentNotifyUrl.empty())
    settings.paymentNotifyUrl = serverUrl + server::demo::PaymentRoutes::kNotifyPath;
}

void AppSession::startServer() {
  if (options_.serverUrl) {
    serverUrl_ = *options_.serverUrl;
    while (serverUrl_.ends_with('/')) serverUrl_.pop_back();
  } else {
    using server::demo::Catalogue;
    demoShop_ = std::make_unique<server::demo::DemoShop>(
        Catalogue::load(Catalogue::defaultFile(), clock_->unixSeconds()), clock_);
    demoShop_->startOnDefaultPort();
    serverUrl_ = demoShop_->baseUrl();
  }
  auto settings = kit::Settings::load();
  pointAt(settings, serverUrl_);
  kit::Settings::setCurrent(std::move(settings));
}

void AppSession::installProcess() {
  loop_ = std::make_shared<kit::RunLoop>(clock_);
  kit::RunLoop::setMain(loop_);
  container_ =
      options_.dataFolder ? std::make_shared<kit::AppContainer>(*options_.dataFolder) : kit::AppContainer::current();
  kit::AppContainer::setCurrent(container_);
  kit::UserDefaults::setStandard(
      std::make_shared<kit::UserDefaults>(container_->preferences() / kit::UserDefaults::kFileName));
  kit::CookieStore::setShared(std::make_shared<kit::CookieStore>());
  client_ = std::make_shared<kit::CurlHttpClient>(kit::CookieStore::shared(), loop_);
  NetWorkHelper::shareInstance().setNetworkManager(client_);
  kit::RemoteImageLoader::setShared(std::make_shared<kit::RemoteImageLoader>(client_));
  prompter_ = std::make_shared<kit::QueuedPrompter>();
  push_ = std::make_shared<kit::DesktopPushClient>(PushSpool::folder(*container_));
  share_ = std::make_shared<kit::DesktopShareClient>(prompter_, container_->library() / "WeChatUserId");
  weChat_ = std::make_shared<kit::DesktopWeChatClient>(prompter_, client_);
  kit::PushClient::setCurrent(push_);
  kit::ShareClient::setCurrent(share_);
  kit::WeChatClient::setCurrent(weChat_);
  kit::ImagePickerClient::setCurrent(std::make_shared<kit::DesktopImagePickerClient>(prompter_));
  scanner_ = std::make_shared<kit::DesktopScannerClient>(prompter_);
  kit::ScannerClient::setCurrent(scanner_);
}

void AppSession::launch() {
  application_ = kit::Application::create(makeAppDelegate());
  application_->hub().launch(push_->takeLaunchOptions());
  settle();
  driver_ = std::make_unique<kit::testing::Driver>(AppDelegate::shared()->window());
}

bool AppSession::settle() {
  return loop_->runUntilIdle(kSettleLimit);
}

bool AppSession::advance(double seconds) {
  if (isManualTime()) {
    loop_->advance(seconds);
  } else {
    loop_->runUntil([] { return false; }, seconds);
  }
  return settle();
}

std::size_t AppSession::pump() {
  return loop_->runPending();
}

bool AppSession::deliverPush(const std::string& payload) {
  if (!kit::DesktopPushClient::drop(PushSpool::folder(*container_), kit::DesktopPushClient::Door::ClientPayload,
                                    payload)) {
    return false;
  }
  push_->scanSpool();
  return settle();
}

const std::shared_ptr<kit::Window>& AppSession::window() const {
  return driver_->window();
}

}  // namespace shop::cli
