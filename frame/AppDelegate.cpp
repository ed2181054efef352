/*
 * Serves as the application delegate and push client delegate. didFinishLaunching builds the key
 * window, installs the launch root, sets up sharing, starts the push client with the settings'
 * credentials and registers for remote notifications. Notifications and payloads go to PushIntake,
 * and WeChat payment traffic goes to WeChatPaymentBridge. startSdkWith keeps the credentials so
 * didBecomeActive can restart the client, and deviceToken_ is registered again whenever the client
 * registers or a registration fails.
 */
#include "frame/AppDelegate.h"

#include <algorithm>

#include "frame/PushIntake.h"
#include "frame/SmsCodeCountdown.h"
#include "frame/WeChatPaymentBridge.h"
#include "platform/core/Log.h"
#include "platform/core/OpenStepText.h"
#include "platform/core/Text.h"
#include "platform/device/Application.h"
#include "platform/device/DataDescription.h"
#include "platform/device/PushClient.h"
#include "platform/device/Settings.h"
#include "platform/device/ShareClient.h"
#include "platform/device/UncaughtExceptionHook.h"
#include "platform/device/WeChatClient.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "services/LocalStoreKeys.h"
#include "ui/CartBadge.h"
#include "ui/ICImageHelper.h"

namespace shop {

namespace {

// The phone's text form of a token, "<0a1b2c3d 4e5f>", as one run of hexadecimal digits.
std::string tokenText(const kit::Bytes& token) {
  // Trims leading and trailing '<' and '>' characters, then removes every space: "<0a1b 2c3d>"
  // becomes "0a1b2c3d". Text made only of brackets, or empty text, becomes empty.
  std::string text = kit::describeData(token);
  const auto first = text.find_first_not_of("<>");
  const auto last = text.find_last_not_of("<>");
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  std::erase(text, ' ');
  return text;
}

kit::NotificationAction backgroundAction(std::string identifier, std::string title) {
  return {.identifier = std::move(identifier),
          .title = std::move(title),
          .activation = kit::NotificationAction::Activation::Background,
          .destructive = false,
          .authenticationRequired = false};
}

}  // namespace

// The helpers hold a reference to this delegate and are destroyed with it. No shared_ptr owns the
// delegate during this constructor, so weak_from_this would be empty here.
AppDelegate::AppDelegate(AppComposition composition)
    : composition_(std::move(composition)),
      pushIntake_(std::make_unique<PushIntake>(*this)),
      smsCodeCountdown_(std::make_unique<SmsCodeCountdown>(*this)),
      weChatPaymentBridge_(std::make_unique<WeChatPaymentBridge>(*this)) {}

AppDelegate::~AppDelegate() {
  if (observedDefaults_) observedDefaults_->removeObserver(cartObserver_);
}

std::shared_ptr<AppDelegate> AppDelegate::shared() {
  auto application = kit::Application::shared();
  // Answers null when there is no application or its delegate is not an AppDelegate.
  return application ? std::dynamic_pointer_cast<AppDelegate>(application->delegate()) : nullptr;
}

bool AppDelegate::didFinishLaunching(const kit::Json& options) {
  // Runs first, and needs the delegate to be owned by a shared_ptr already, since shared_from_this
  // fails otherwise.
  AppDelegateState::setCurrent(shared_from_this());
  window_ = std::make_shared<kit::Window>(kit::Screen::main().bounds());
  window_->setBackgroundColor(kit::Color::white());
  window_->makeKeyAndVisible();
  kit::Application::shared()->setKeyWindow(window_);

  composition_.registerInterfaceFiles();
  initWithMainController();
  registerShareClient();

  const auto& settings = kit::Settings::current();
  startSdkWith(settings.pushAppId, settings.pushAppKey, settings.pushAppSecret);
  registerRemoteNotification();
  // A launch from a notification hands its payload to PushIntake to keep, after the push client
  // has started.
  if (options.contains(kit::Application::kRemoteNotificationLaunchOption)) {
    pushIntake_->storeLaunchNotification(options[kit::Application::kRemoteNotificationLaunchOption]);
  }
  installUncaughtExceptionHandler();
  applyPushMode();
  return true;
}

void AppDelegate::initWithMainController() {
  kit::Application::shared()->setStatusBarStyle(kit::Application::StatusBarStyle::Light);
  window_->setRootViewController(composition_.makeLaunchRoot());
  observeCartCount();
  const auto defaults = kit::UserDefaults::standard();
  // Any countdown left from an earlier run is marked off at launch, and countdown_ starts again at
  // 60.
  defaults->setBool(local_store::kIsCountdown, false);
  defaults->synchronize();
  countdown_ = 60;
}

void AppDelegate::registerShareClient() {
  const auto& settings = kit::Settings::current();
  const auto share = kit::ShareClient::current();
  share->registerApp(settings.shareAppKey);
  share->connectSinaWeibo(settings.weiboAppKey, settings.weiboAppSecret, settings.weiboRedirectUrl, false);
  share->connectSinaWeibo(settings.weiboAppKey, settings.weiboAppSecret, settings.weiboRedirectUrl, true);
  share->connectWeChat(settings.weChatAppId, std::nullopt);
  share->connectWeChat(settings.weChatAppId, settings.weChatAppSecret);
}

void AppDelegate::startSdkWith(const std::string& appID, const std::string& appKey, const std::string& appSecret) {
  appID_ = appID;
  appKey_ = appKey;
  appSecret_ = appSecret;
  const auto push = kit::PushClient::current();
  // The delegate is handed over as a weak pointer, so the push client does not keep it alive.
  push->start(appID_, appKey_, appSecret_, weak_from_this());
  push->setBackgroundRunning(true);
  push->setLocationService(true, true);
}

void AppDelegate::registerRemoteNotification() {
  auto& application = *kit::Application::shared();
  const kit::NotificationTypes alertBadgeSound{.alert = true, .badge = true, .sound = true};
  // A system version below 8.0 takes the single older registration call. Otherwise the app
  // registers for remote notifications and then for user notification settings with the ACTIONABLE
  // category.
  if (kit::text::doubleValue(application.systemVersion()) < 8.0) {
    application.registerForRemoteNotificationTypes(alertBadgeSound);
    return;
  }
  kit::NotificationCategory category{
      .identifier = "ACTIONABLE",
      .actions = {backgroundAction("ACTION_ONE", "取消"), backgroundAction("ACTION_TWO", "回复")}};
  application.registerForRemoteNotifications();
  application.registerUserNotificationSettings({.types = alertBadgeSound, .categories = {std::move(category)}});
}

void AppDelegate::installUncaughtExceptionHandler() {
  // The hook logs the exception's description, then its call stack as an OpenStep-style array
  // description, both at error level.
  kit::UncaughtExceptionHook::install([](const kit::UncaughtException& exception) {
    kit::Log::error("CRASH: " + exception.description);
    kit::Json symbols = kit::Json::array();
    for (const auto& symbol : exception.callStackSymbols) symbols.push_back(symbol);
    kit::Log::error("Stack Trace: " + kit::openstep::description(symbols));
  });
}

void AppDelegate::applyPushMode() {
  const auto isPush = kit::UserDefaults::standard()->string(local_store::kIsPush);
  // Push mode is turned off only when the stored string is exactly "0"; any other value leaves it
  // on.
  kit::PushClient::current()->setPushModeOff(isPush == "0");
}

void AppDelegate::observeCartCount() {
  // Removing an earlier observer first makes a repeated call replace it rather than add a second
  // one.
  if (observedDefaults_) observedDefaults_->removeObserver(cartObserver_);
  observedDefaults_ = kit::UserDefaults::standard();
  cartObserver_ = observedDefaults_->addObserver(
      local_store::kCartNum, [weak = weak_from_this()](const std::string& key, const kit::Json&, const kit::Json&) {
        if (auto self = weak.lock()) self->observeValueForKeyPath(key);
      });
}

void AppDelegate::observeValueForKeyPath(const std::string& keyPath) {
  if (keyPath != local_store::kCartNum || !labelRedDot_) return;
  CartBadge::showCount(*labelRedDot_);
}

bool AppDelegate::setTags(const std::vector<std::string>& tags) {
  return kit::PushClient::current()->setTags(tags);
}

void AppDelegate::setDeviceToken(std::optional<std::string> deviceToken) {
  deviceToken_ = std::move(deviceToken);
  // With nullopt nothing is registered; a value goes to the push client at once.
  if (deviceToken_) kit::PushClient::current()->registerDeviceToken(*deviceToken_);
}

void AppDelegate::stopSdk() {
  kit::PushClient::current()->enterBackground();
}

std::string AppDelegate::sendMessage(const kit::Bytes& body) {
  return kit::PushClient::current()->sendMessage(body);
}

void AppDelegate::tabBarController_didSelectViewController(kit::TabBarController& tabBarController,
                                                           kit::ViewController&) {
  // Draws a grey strip the height of the tab bar, with a 2-point black marker under the selected
  // tab, and renders it to an image for the bar's background.
  constexpr double kStrip = kit::TabBarController::kBarHeight;
  constexpr double kMarker = 2;
  const double width = kit::Screen::main().bounds().width();
  auto strip = std::make_shared<kit::View>(kit::Rect{0, 0, width, kStrip});
  strip->setBackgroundColor(kit::Color::rgb(175, 170, 170));
  const double third = width / 3;
  // Tabs are taken as thirds: on a 375-point screen, selecting index 1 puts the marker at x 125
  // with width 125.
  auto marker = std::make_shared<kit::View>(
      kit::Rect{third * static_cast<double>(tabBarController.selectedIndex()), kStrip - kMarker, third, kMarker});
  marker->setBackgroundColor(kit::Color::black());
  strip->addSubview(marker);
  tabBarController.setTabBarBackgroundImage(ICImageHelper::getImageWithSourceView(strip));
}

void AppDelegate::didEnterBackground() {
  kit::PushClient::current()->enterBackground();
}

void AppDelegate::didBecomeActive() {
  weChatPaymentBridge_->applicationDidBecomeActive();
  // Becoming active clears the icon badge and restarts the push client with the credentials kept
  // by startSdkWith.
  kit::Application::shared()->setIconBadgeNumber(0);
  startSdkWith(appID_, appKey_, appSecret_);
}

void AppDelegate::performFetch(kit::FetchCompletion completion) {
  kit::PushClient::current()->resume();
  // Resumes the push client, then always reports new data.
  completion(kit::FetchResult::NewData);
}

bool AppDelegate::handleOpenUrl(const std::string& url) {
  return kit::ShareClient::current()->handleOpenUrl(url, *this);
}

bool AppDelegate::openUrl(const std::string& url, const std::string& sourceApplication, const kit::Json& annotation) {
  // While isWeChatPay_ is set, every opened URL goes to WeChat; otherwise the share client gets it
  // along with the source and annotation.
  if (isWeChatPay_) return kit::WeChatClient::current()->handleOpenUrl(url, *this);
  return kit::ShareClient::current()->handleOpenUrl(url, sourceApplication, annotation, *this);
}

void AppDelegate::didRegisterForRemoteNotifications(const kit::Bytes& deviceToken) {
  deviceToken_ = tokenText(deviceToken);
  kit::Log::info("deviceToken:" + *deviceToken_);
  kit::PushClient::current()->registerDeviceToken(*deviceToken_);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const std::string&) {
  // On failure, a token from an earlier registration, if any, is registered again.
  if (deviceToken_) kit::PushClient::current()->registerDeviceToken(*deviceToken_);
}

void AppDelegate::didReceiveRemoteNotification(const kit::Json& userInfo) {
  pushIntake_->receiveRemoteNotification(userInfo);
}

void AppDelegate::didReceiveRemoteNotification(const kit::Json& userInfo, kit::FetchCompletion completion) {
  pushIntake_->receiveSilentNotification(userInfo, std::move(completion));
}

void AppDelegate::weChatAnswered(const kit::WeChatAnswer& answer) {
  weChatPaymentBridge_->weChatAnswered(answer);
}

void AppDelegate::sendPay(const std::optional<Object_WeChatInfo>& info) {
  weChatPaymentBridge_->sendPay(info);
}

void AppDelegate::clientRegistered(const std::string& clientId) {
  clientId_ = clientId;
  // The kept token is registered each time the client reports an id, so it reaches the client
  // whichever of the two arrives first.
  if (deviceToken_) kit::PushClient::current()->registerDeviceToken(*deviceToken_);
}

void AppDelegate::stateChanged(kit::PushClientState state) {
  sdkStatus_ = static_cast<std::int64_t>(state);
}

void AppDelegate::messageSent(const std::string& messageId, int result) {
  kit::Log::info("Received sendmessage:" + messageId + " result:" + std::to_string(result));
}

void AppDelegate::payloadArrived(const std::string& payloadId, const std::string&, const std::string&,
                                 const std::string&) {
  pushIntake_->receivePayload(payloadId);
}

}  // namespace shop
