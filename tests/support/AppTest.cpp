/*
 * Builds a fresh app world for each test and drives it. SetUp captures the platform log, starts a
 * manual clock at a fixed time, starts the loopback server with empty answers for the home tab's
 * two launch requests, and builds an AppProcess whose settings point at that server. launch() then
 * creates the application, runs the beforeLaunch hook, delivers launch and settles, and only then
 * makes the driver over the window. relaunch() replaces the process and its scripted clients but
 * keeps the same container and server, so stored state carries over.
 */
#include "tests/support/AppTest.h"

#include <cstdlib>
#include <mutex>

#include "account/NavRootViewController.h"
#include "app/AppProcess.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/store/AppContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"
#include "services/ICSessionHelper.h"
#include "services/LocalStoreKeys.h"

namespace shop::testing {

// Log lines may come from the network's worker thread.
struct LogCapture {
  // Guards lines; the sink and logLines() both lock it, since lines can arrive from another
  // thread.
  std::mutex mutex;
  std::vector<std::string> lines;
};

namespace {

// Points every URL the app reaches, the news host included, at the loopback server. Here
// newsPageHost keeps its scheme; a fixture can replace it.
kit::Settings loopbackSettings(const server::LoopbackServer& server) {
  kit::Settings settings;
  settings.apiBaseUrl = server.baseUrl();
  settings.cloudUploadUrl = server.url("/upload");
  settings.helpSiteUrl = server.url("/help");
  settings.aboutProductPageUrl = server.url("/about");
  settings.aboutMakerPageUrl = server.url("/maker");
  settings.newsPageHost = server.baseUrl();
  settings.shareAppKey = "0123456789ab";
  settings.weiboAppKey = "0123456789";
  settings.weiboAppSecret = "0123456789abcdef0123456789abcdef";
  settings.weChatAppId = "wx0123456789abcdef";
  settings.weChatAppSecret = "fedcba9876543210fedcba9876543210";
  settings.pushAppId = "pushAppId0123456789abc";
  settings.pushAppKey = "pushAppKey012345678901";
  settings.pushAppSecret = "pushSecret012345678901";
  return settings;
}

}  // namespace

AppTest::AppTest() = default;
AppTest::~AppTest() = default;

void AppTest::SetUp() {
  log_ = std::make_shared<LogCapture>();
  // The sink lambda holds its own shared_ptr to the capture rather than reading the member.
  kit::Log::setSink([log = log_](kit::Log::Level, std::string_view line) {
    std::lock_guard lock(log->mutex);
    log->lines.emplace_back(line);
  });
  // A fixed starting time, so timer-driven behaviour repeats from run to run.
  clock = std::make_shared<kit::ManualClock>(1'700'000'000.0);
  server.start();
  // The home tab asks for the store data and its first page at each launch; unless a test says otherwise,
  // both answer empty.
  server.on("GET", "/store.json").reply(successReply(kit::Json{{"focus_recs", kit::Json::array()}}));
  server.on("GET", "/products.json").reply(successReply(kit::Json::array()));
  // Must come after server.start(), because loopbackSettings reads the server's URLs when the
  // process is built.
  startProcess();
}

void AppTest::TearDown() {
  // The app goes first and the server stops next. The sink is cleared last, so lines logged while
  // the app shuts down are still captured.
  endProcess();
  server.stop();
  kit::Log::setSink({});
}

void AppTest::startProcess() {
  // New scripted clients for each process, so a relaunch starts with empty recordings. The clients
  // lambda hands these same objects to the app.
  push_ = std::make_shared<kit::ScriptedPushClient>();
  share_ = std::make_shared<kit::ScriptedShareClient>();
  weChat_ = std::make_shared<kit::ScriptedWeChatClient>();
  imagePicker_ = std::make_shared<kit::ScriptedImagePickerClient>();
  scanner_ = std::make_shared<kit::ScriptedScannerClient>();
  // The container always wraps root_, so user defaults written before a relaunch are there after
  // it.
  process_ = std::make_unique<AppProcess>(AppProcess::Options{
      .clock = clock,
      .settings = loopbackSettings(server),
      .container = std::make_shared<kit::AppContainer>(root_),
      .networkTimeout = kNetworkTimeout,
      .clients = [this](const AppProcess&) {
        return kit::DeviceClients{
            .push = push_, .share = share_, .weChat = weChat_, .imagePicker = imagePicker_, .scanner = scanner_};
      }});
  loop = process_->loop();
}

void AppTest::endProcess() {
  // The driver refers to the old process's window, so it is dropped before the process.
  driver_.reset();
  process_.reset();
  loop.reset();
}

void AppTest::launch(kit::Json launchOptions) {
  auto& application = process_->createApplication();
  if (beforeLaunch) beforeLaunch(application);
  application.hub().launch(std::move(launchOptions));
  settle();
  // Made only after settle, once launch has set up the window; driver() is usable only from here
  // on.
  driver_ = std::make_unique<kit::testing::Driver>(appDelegate().window());
}

void AppTest::relaunch(kit::Json launchOptions) {
  endProcess();
  startProcess();
  launch(std::move(launchOptions));
}

void AppTest::settle() {
  // A loop that never comes to rest fails the test but does not stop it.
  EXPECT_TRUE(loop->runUntilIdle()) << "the main loop did not come to rest";
}

void AppTest::advance(double seconds) {
  loop->advance(seconds);
  settle();
}

void AppTest::signInStoredUser(const kit::Json& user, const std::vector<kit::Cookie>& cookies) {
  // On a failed save, ASSERT returns from this helper early, so the cookies are not archived.
  ASSERT_TRUE(ICSessionHelper::userSaveObjectUser(user));
  defaults().setData(local_store::kUserCookies, kit::CookieStore::archive(cookies));
  defaults().synchronize();
}

void AppTest::replySignIn(const kit::Json& user) {
  auto reply = successReply(user);
  reply.withCookie(std::string(kSessionCookieName) + "=fresh-session; Path=/");
  server.on("POST", "/sign_in.json").reply(std::move(reply));
}

void AppTest::replyCart(std::optional<std::string> cartNum) {
  auto reply = successReply(kit::Json::array());
  // The count cookie is set only when a count is given; otherwise the cart reply carries no
  // cookie.
  if (cartNum) reply.withCookie("cart_num=" + *cartNum + "; Path=/");
  server.on("GET", "/cart.json").reply(std::move(reply));
}

bool AppTest::tapTab(std::size_t index) {
  const bool tapped = driver().tap(tabButton(index));
  settle();
  return tapped;
}

std::shared_ptr<NavRootViewController> AppTest::openSignInFromTab(std::size_t index) {
  tapTab(index);
  return topScreen<NavRootViewController>();
}

bool AppTest::signInThroughGate(std::size_t index, const kit::Json& user, const std::string& loginName,
                                const std::string& password) {
  replySignIn(user);
  replyCart();
  auto signIn = openSignInFromTab(index);
  if (!signIn) return false;
  driver().type(signIn->fieldUser(), loginName);
  driver().type(signIn->fieldPassword(), password);
  driver().tap(signIn->buttonLogin());
  settle();
  // The gate counts as passed only when the sign-in screen is no longer on top. The clock then
  // moves by the success HUD's own display time so it has gone before the next tap.
  const bool closed = !topScreen<NavRootViewController>();
  if (closed) advance(kit::ProgressHud::displayDuration("登录成功"));
  return closed;
}

AppDelegate& AppTest::appDelegate() const {
  return *AppDelegate::shared();
}

std::shared_ptr<ICTabBarController> AppTest::tabs() const {
  return std::dynamic_pointer_cast<ICTabBarController>(appDelegate().window()->rootViewController());
}

std::shared_ptr<kit::Button> AppTest::tabButton(std::size_t index) const {
  // at() throws for an index past the tab frame's buttons.
  return tabs()->arrayButton().at(index);
}

kit::testing::Driver& AppTest::driver() {
  return *driver_;
}

std::vector<std::string> AppTest::logLines() const {
  std::lock_guard lock(log_->mutex);
  return log_->lines;
}

std::vector<server::RecordedRequest> AppTest::requestsBeyondHomeTab() const {
  auto requests = server.requests();
  // Drops only the GET requests for /store.json and /products.json; any other method or path is
  // kept.
  std::erase_if(requests, [](const server::RecordedRequest& request) {
    return request.method == "GET" && (request.path == "/store.json" || request.path == "/products.json");
  });
  return requests;
}

void AppTest::forgetLaunch() {
  settle();
  kit::ProgressHud::shared().reset();
  server.clearRequests();
}

std::vector<std::string> AppTest::hudTexts() const {
  std::vector<std::string> texts;
  for (const auto& event : kit::ProgressHud::shared().history()) {
    // Dismissals carry no text worth comparing, so they are skipped.
    if (event.kind != kit::ProgressHud::Kind::Dismissed) texts.push_back(event.text);
  }
  return texts;
}

kit::ProgressHud::Event AppTest::lastHud() const {
  return kit::ProgressHud::shared().history().back();
}

}  // namespace shop::testing
