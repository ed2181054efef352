/*
 * Builds and drives one app session. The constructor picks a clock, then starts the server: either
 * the given URL, with its trailing slashes stripped, or the demo shop in this process. It loads
 * the user's settings and repoints them at that server, then builds the AppProcess with desktop
 * device clients. launch() must run before window() or driver() is used, because the driver exists
 * only after launch has settled. settle, advance, pump and deliverPush all turn the process's run
 * loop. The destructor lets a launched app terminate briefly, then releases the parts and stops
 * the demo shop last.
 */
#include "cli/AppSession.h"

#include <cmath>

#include "app/AppProcess.h"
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
#include "platform/device/QueuedPrompter.h"
#include "platform/device/Settings.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/AppContainer.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Window.h"
#include "server/demo/DemoShop.h"
#include "server/demo/PaymentRoutes.h"

namespace shop::cli {

namespace {

// Real gives the system clock. Manual gives a manual clock that starts at the current time floored
// to a whole second, for example 1000.7 becomes 1000.
std::shared_ptr<kit::Clock> clockFor(SessionOptions::Time time) {
  if (time == SessionOptions::Time::Real) return std::make_shared<kit::SystemClock>();
  // Today's date, so the catalogue's releases fall as they would, but whole seconds from there on.
  return std::make_shared<kit::ManualClock>(std::floor(kit::SystemClock().unixTime()));
}

// Only a prefix match is moved. With from = X and to = Y, X/help becomes Y/help, and an address
// that does not start with X is left untouched.
void moveOrigin(std::string& address, const std::string& from, const std::string& to) {
  if (address.starts_with(from)) address = to + address.substr(from.size());
}

}  // namespace

// options_ is declared before clock_, so it is already moved in when clockFor reads its time. The
// server is started first, so the settings handed to the process already name it.
AppSession::AppSession(SessionOptions options) : options_(std::move(options)), clock_(clockFor(options_.time)) {
  installProcess(startServer());
}

AppSession::~AppSession() {
  // application_ is set only by launch(), so a session that never launched skips terminating.
  if (application_) {
    application_->hub().terminate();
    // What the app does on leaving runs, but a reply still dripping in does not hold the program.
    process_->loop()->runUntilIdle(kLeaveLimit);
  }
  driver_.reset();
  push_.reset();
  scanner_.reset();
  process_.reset();
  // The demo shop is stopped only after the driver, clients and process have been released.
  if (demoShop_) demoShop_->stop();
}

void AppSession::pointAt(kit::Settings& settings, const std::string& serverUrl) {
  // A default-constructed Settings supplies the demo origin that addresses are matched against.
  const std::string demo = kit::Settings{}.apiBaseUrl;
  settings.apiBaseUrl = serverUrl;
  for (auto* address : {&settings.cloudUploadUrl, &settings.helpSiteUrl, &settings.aboutProductPageUrl,
                        &settings.aboutMakerPageUrl, &settings.newsPageHost}) {
    moveOrigin(*address, demo, serverUrl);
  }
  // The payment notify address is filled only when empty, and then always on this server with the
  // demo notify path, whichever server it is.
  if (settings.paymentNotifyUrl.empty())
    settings.paymentNotifyUrl = serverUrl + server::demo::PaymentRoutes::kNotifyPath;
}

kit::Settings AppSession::startServer() {
  if (options_.serverUrl) {
    // Trailing slashes are stripped, so "S//" becomes "S" and paths appended later do not double
    // the slash.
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
  return settings;
}

void AppSession::installProcess(kit::Settings settings) {
  // Created before the process, because the clients callback below reads prompter_ when it builds
  // sharing, WeChat, the image picker and the scanner.
  prompter_ = std::make_shared<kit::QueuedPrompter>();
  process_ = std::make_unique<AppProcess>(AppProcess::Options{
      .clock = clock_,
      .settings = std::move(settings),
      .screen = options_.screen,
      .container = options_.dataFolder ? std::make_shared<kit::AppContainer>(*options_.dataFolder)
                                       : kit::AppContainer::current(),
      .clients = [this](const AppProcess& process) {
        const auto& container = *process.container();
        // push_ and scanner_ are kept in members for launch(), deliverPush() and scanner(); the
        // other clients are held only through DeviceClients.
        push_ = std::make_shared<kit::DesktopPushClient>(PushSpool::folder(container));
        scanner_ = std::make_shared<kit::DesktopScannerClient>(prompter_);
        return kit::DeviceClients{
            .push = push_,
            .share = std::make_shared<kit::DesktopShareClient>(prompter_, container.library() / "WeChatUserId"),
            .weChat = std::make_shared<kit::DesktopWeChatClient>(prompter_, process.httpClient()),
            .imagePicker = std::make_shared<kit::DesktopImagePickerClient>(prompter_),
            .scanner = scanner_};
      }});
}

void AppSession::launch() {
  application_ = &process_->createApplication();
  // launch() requires that the clients callback has already filled push_. Any message waiting in
  // the spool becomes the launch options.
  application_->hub().launch(push_->takeLaunchOptions());
  settle();
  driver_ = std::make_unique<kit::testing::Driver>(AppDelegate::shared()->window());
}

bool AppSession::settle() {
  return process_->loop()->runUntilIdle(kSettleLimit);
}

// Manual time moves the loop's clock and fires what falls due. Real time runs the loop against a
// predicate that is never true, so it returns only after the given seconds have passed. The result
// is whether the following settle came to rest.
bool AppSession::advance(double seconds) {
  if (isManualTime()) {
    process_->loop()->advance(seconds);
  } else {
    process_->loop()->runUntil([] { return false; }, seconds);
  }
  return settle();
}

std::size_t AppSession::pump() {
  return process_->loop()->runPending();
}

bool AppSession::deliverPush(const std::string& payload) {
  // A payload that cannot be dropped into the spool fails here, before the client scans the spool.
  if (!kit::DesktopPushClient::drop(PushSpool::folder(container()), kit::DesktopPushClient::Door::ClientPayload,
                                    payload)) {
    return false;
  }
  push_->scanSpool();
  return settle();
}

const kit::AppContainer& AppSession::container() const {
  return *process_->container();
}

const std::shared_ptr<kit::Window>& AppSession::window() const {
  return driver_->window();
}

}  // namespace shop::cli
