#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/AppComposition.h"
#include "frame/sendMsgToWeChatViewDelegate.h"
#include "platform/core/Json.h"
#include "platform/device/ApplicationDelegate.h"
#include "platform/device/PushClientListener.h"
#include "platform/device/WeChatAnswer.h"
#include "services/AppDelegateState.h"
#include "services/models/Object_User.h"

namespace kit {
class Button;
class Label;
class TabBarController;
class Timer;
class UserDefaults;
class ViewController;
class Window;
}  // namespace kit

namespace shop {

class PushIntake;
class SmsCodeCountdown;
class WeChatPaymentBridge;

// The one object that lives as long as the process: it starts the app, holds the application-wide state the
// screens reach through the shared application, hands URLs back to the WeChat and sharing clients, listens to the
// push client and keeps the cart badge in step with "cartnum". Main thread only.
class AppDelegate : public kit::ApplicationDelegate,
                    public kit::WeChatListener,
                    public kit::PushClientListener,
                    public sendMsgToWeChatViewDelegate,
                    public AppDelegateState,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  using WeChatBlock = std::function<void(bool success)>;

  explicit AppDelegate(AppComposition composition);
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // The delegate of the shared application; none before the app is created.
  static std::shared_ptr<AppDelegate> shared();

  bool didFinishLaunching(const kit::Json& options) override;
  void didEnterBackground() override;
  void didBecomeActive() override;
  void performFetch(kit::FetchCompletion completion) override;
  bool handleOpenUrl(const std::string& url) override;
  bool openUrl(const std::string& url, const std::string& sourceApplication, const kit::Json& annotation) override;
  void didRegisterForRemoteNotifications(const kit::Bytes& deviceToken) override;
  void didFailToRegisterForRemoteNotifications(const std::string& error) override;
  void didReceiveRemoteNotification(const kit::Json& userInfo) override;
  void didReceiveRemoteNotification(const kit::Json& userInfo, kit::FetchCompletion completion) override;

  void weChatAnswered(const kit::WeChatAnswer& answer) override;
  void sendPay(const std::optional<Object_WeChatInfo>& info) override;

  void clientRegistered(const std::string& clientId) override;
  void stateChanged(kit::PushClientState state) override;
  void messageSent(const std::string& messageId, int result) override;
  void payloadArrived(const std::string& payloadId, const std::string& taskId, const std::string& messageId,
                      const std::string& appId) override;

  // Start-up steps, in their order.
  void initWithMainController();
  void registerShareClient();
  void startSdkWith(const std::string& appID, const std::string& appKey, const std::string& appSecret);
  void registerRemoteNotification();

  // Hands the tags to the push client; answers what it answers.
  bool setTags(const std::vector<std::string>& tags);
  // Tells the push client the app went to the background.
  void stopSdk();
  // Sends a message up through the push client; the message's id, empty when it was refused.
  std::string sendMessage(const kit::Bytes& body);
  // Paints the platform tab bar's background: a grey strip with a black marker under the selected third.
  void tabBarController_didSelectViewController(kit::TabBarController& tabBarController,
                                                kit::ViewController& viewController);
  // The cart badge follows "cartnum": its text, hidden for a missing, empty or "0" count.
  void observeValueForKeyPath(const std::string& keyPath);

  const std::optional<std::string>& deviceToken() const { return deviceToken_; }
  // Keeps the token and registers it with the push client.
  void setDeviceToken(std::optional<std::string> deviceToken);
  bool isWeChatPay() const { return isWeChatPay_; }
  void setIsWeChatPay(bool pending) { isWeChatPay_ = pending; }
  const std::shared_ptr<kit::Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<kit::Window> window) { window_ = std::move(window); }
  std::optional<Object_User> userLogin() const override { return userLogin_; }
  void setUserLogin(std::optional<Object_User> user) { userLogin_ = std::move(user); }
  const std::shared_ptr<kit::Label>& labelRedDot() const { return labelRedDot_; }
  void setLabelRedDot(std::shared_ptr<kit::Label> label) { labelRedDot_ = std::move(label); }
  std::int64_t countdown() const override { return countdown_; }
  void setCountdown(std::int64_t seconds) { countdown_ = seconds; }
  const std::shared_ptr<kit::Timer>& timer() const { return timer_; }
  void setTimer(std::shared_ptr<kit::Timer> timer) { timer_ = std::move(timer); }
  // Held weakly: the button goes with its screen, and the countdown runs on without it.
  std::shared_ptr<kit::Button> buttonAuthCode() const { return buttonAuthCode_.lock(); }
  void setButtonAuthCode(std::shared_ptr<kit::Button> button) { buttonAuthCode_ = std::move(button); }
  const std::string& openID() const { return openID_; }
  void setOpenID(std::string openID) { openID_ = std::move(openID); }
  const WeChatBlock& weChatBlock() const { return weChatBlock_; }
  // The order screen's continuation; WeChatPaymentBridge::continuation makes one that holds its screen weakly.
  void setWeChatBlock(WeChatBlock block) { weChatBlock_ = std::move(block); }
  const std::string& appKey() const { return appKey_; }
  void setAppKey(std::string appKey) { appKey_ = std::move(appKey); }
  const std::string& appSecret() const { return appSecret_; }
  void setAppSecret(std::string appSecret) { appSecret_ = std::move(appSecret); }
  const std::string& appID() const { return appID_; }
  void setAppID(std::string appID) { appID_ = std::move(appID); }
  const std::string& clientId() const { return clientId_; }
  void setClientId(std::string clientId) { clientId_ = std::move(clientId); }
  const std::string& payloadId() const { return payloadId_; }
  void setPayloadId(std::string payloadId) { payloadId_ = std::move(payloadId); }
  std::int64_t sdkStatus() const { return sdkStatus_; }
  void setSdkStatus(std::int64_t status) { sdkStatus_ = status; }
  std::int64_t lastPayloadIndex() const { return lastPayloadIndex_; }
  void setLastPayloadIndex(std::int64_t index) { lastPayloadIndex_ = index; }

  const AppComposition& composition() const { return composition_; }
  PushIntake& pushIntake() { return *pushIntake_; }
  SmsCodeCountdown& smsCodeCountdown() { return *smsCodeCountdown_; }
  WeChatPaymentBridge& weChatPaymentBridge() { return *weChatPaymentBridge_; }

 private:
  void observeCartCount();
  void installUncaughtExceptionHandler();
  void applyPushMode();

  AppComposition composition_;
  std::optional<std::string> deviceToken_;
  bool isWeChatPay_ = false;
  std::shared_ptr<kit::Window> window_;
  std::optional<Object_User> userLogin_;
  std::shared_ptr<kit::Label> labelRedDot_;
  std::int64_t countdown_ = 60;
  std::shared_ptr<kit::Timer> timer_;
  std::weak_ptr<kit::Button> buttonAuthCode_;
  std::string openID_;
  WeChatBlock weChatBlock_;
  std::string appKey_;
  std::string appSecret_;
  std::string appID_;
  std::string clientId_;
  std::string payloadId_;
  std::int64_t sdkStatus_ = 0;
  std::int64_t lastPayloadIndex_ = 0;

  std::unique_ptr<PushIntake> pushIntake_;
  std::unique_ptr<SmsCodeCountdown> smsCodeCountdown_;
  std::unique_ptr<WeChatPaymentBridge> weChatPaymentBridge_;
  std::shared_ptr<kit::UserDefaults> observedDefaults_;
  int cartObserver_ = 0;
};

}  // namespace shop
