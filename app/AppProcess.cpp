/*
 * Sets up, and later tears down, the process-wide state an application runs on, without going
 * through the platform entry. The constructor installs device, storage, network, client and screen
 * state in that order, pushing undo actions onto removals_, and the destructor runs them newest
 * first. Later steps read what earlier ones put in place, so the order of the install calls
 * matters. The application is made only in createApplication, yet its removal is pushed last, so
 * it runs first.
 */
#include "app/AppProcess.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "app/ShopComposition.h"
#include "frame/AppDelegate.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/image/DecodedPictureBudget.h"
#include "platform/image/Image.h"
#include "platform/image/RemoteImageLoader.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/AppContainer.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AnimationLog.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "services/AppDelegateState.h"
#include "services/NetWorkHelper.h"

namespace shop {

namespace {

// Runs at start and again at teardown, so HUD, alerts and animation log never carry over from one
// process setup to the next.
void resetScreenState() {
  kit::ProgressHud::shared().reset();
  kit::Alert::dismissAll();
  kit::AnimationLog::clear();
}

}  // namespace

AppProcess::AppProcess(Options options) {
  installDevice(options);
  installStorage(options);
  installNetwork(options);
  installClients(options);
  installScreenState();
  // The application comes later, at createApplication, but goes first: with it the state its delegate installed.
  removals_.push_back([this] {
    application_.reset();
    kit::Application::setShared(nullptr);
    AppDelegateState::setCurrent(nullptr);
  });
}

AppProcess::~AppProcess() {
  // The last action pushed runs first.
  while (!removals_.empty()) {
    removals_.back()();
    removals_.pop_back();
  }
}

kit::Application& AppProcess::createApplication() {
  // A second call replaces the previous application.
  application_ = kit::Application::create(makeAppDelegate());
  return *application_;
}

void AppProcess::installDevice(const Options& options) {
  install(&kit::Clock::setCurrent, options.clock);
  kit::Screen::main().setSize(options.screen);
  kit::Screen::main().setScale(2);
  kit::Settings::setCurrent(options.settings);
  removals_.push_back([] { kit::Settings::setCurrent({}); });
  // The previous limits are captured before the change so the removal restores them exactly.
  const auto limits = kit::Image::decodeLimits();
  kit::Image::setDecodeLimits(
      {.maxSide = static_cast<int>(std::min<std::int64_t>(options.settings.pictureMaxSide, INT_MAX)),
       .maxPixels = options.settings.pictureMaxPixels});
  removals_.push_back([limits] { kit::Image::setDecodeLimits(limits); });
  auto& budget = kit::DecodedPictureBudget::shared();
  const auto budgetCap = budget.cap();
  budget.setCap(static_cast<std::size_t>(options.settings.pictureMemoryBytes));
  removals_.push_back([&budget, budgetCap] { budget.setCap(budgetCap); });
  // The loop runs on the options' clock; installNetwork's client needs it.
  loop_ = std::make_shared<kit::RunLoop>(options.clock);
  install(&kit::RunLoop::setMain, loop_);
}

void AppProcess::installStorage(const Options& options) {
  container_ = options.container;
  // options.container must be set, since the preferences path is read from it on the next line.
  install(&kit::AppContainer::setCurrent, container_);
  install(&kit::UserDefaults::setStandard,
          std::make_shared<kit::UserDefaults>(container_->preferences() / kit::UserDefaults::kFileName));
  install(&kit::CookieStore::setShared, std::make_shared<kit::CookieStore>());
}

void AppProcess::installNetwork(const Options& options) {
  // Reads the settings through Settings::current(), which installDevice set. The client also needs
  // the cookie store from installStorage and loop_ from installDevice, so this step must follow
  // both.
  const kit::Settings& settings = kit::Settings::current();
  client_ = std::make_shared<kit::CurlHttpClient>(kit::CookieStore::shared(), loop_);
  // Without a given timeout the client keeps its own.
  if (options.networkTimeout) client_->setTimeout(*options.networkTimeout);
  client_->setDeadline(static_cast<double>(settings.requestDeadlineSeconds));
  client_->setMaxReplyBytes(static_cast<std::size_t>(settings.replyMaxBytes));
  NetWorkHelper::shareInstance().setNetworkManager(client_);
  // The helper drops its manager before client_ is released.
  removals_.push_back([this] {
    NetWorkHelper::shareInstance().setNetworkManager(nullptr);
    client_.reset();
  });
  install(&kit::RemoteImageLoader::setShared,
          std::make_shared<kit::RemoteImageLoader>(client_, kit::RemoteImageLoader::kDefaultMemoryCap,
                                                   static_cast<std::size_t>(settings.pictureDiskCacheBytes)));
  // Web views use the same client, and so the same cookies and limits.
  install(&kit::WebView::setSharedClient, client_);
}

void AppProcess::installClients(const Options& options) {
  // Without a clients factory every device client is default-constructed. The factory receives
  // this process, already set up through the network step.
  const auto clients = options.clients ? options.clients(*this) : kit::DeviceClients{};
  install(&kit::PushClient::setCurrent, clients.push);
  install(&kit::ShareClient::setCurrent, clients.share);
  install(&kit::WeChatClient::setCurrent, clients.weChat);
  install(&kit::ImagePickerClient::setCurrent, clients.imagePicker);
  install(&kit::ScannerClient::setCurrent, clients.scanner);
}

void AppProcess::installScreenState() {
  resetScreenState();
  // Pushed as a removal so the same reset runs at teardown.
  removals_.push_back(resetScreenState);
}

}  // namespace shop
