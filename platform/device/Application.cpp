/*
 * Builds and installs the process-wide Application, starts it from main(), and keeps its simple
 * device state: opened URLs, notification registration and the time zone. create() and setShared()
 * both replace the installed instance through ProcessWide. main() then launches the hub and blocks
 * in the main run loop. openUrl() records and reports an address only when it passes a local
 * syntax check.
 */
#include "platform/device/Application.h"

#include <cctype>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace kit {

namespace {
using Installed = ProcessWide<Application>;

bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isUrlCharacter(char c) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || kMarks.find(c) != std::string_view::npos;
}

// A scheme is a letter, then letters, digits, '+', '-' or '.', up to the first colon: "a+b:x"
// passes, while ":x", "1a:x" and "a/b:x" do not.
bool hasScheme(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// An absolute address as the phone's URL parser takes it: a scheme, then only characters an address may hold,
// percent escapes complete, and at most one fragment mark.
bool isOpenableUrl(std::string_view url) {
  if (!hasScheme(url)) return false;
  bool inFragment = false;
  for (std::size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    if (c == '%') {
      // An escape needs two hex digits after the '%', so "a:%4" and "a:%zz" fail; i then skips
      // past both digits.
      if (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2])) return false;
      i += 2;
    } else if (c == '#') {
      // A second '#' fails, so "a:x#y#z" is refused.
      if (inFragment) return false;
      inFragment = true;
    } else if (!isUrlCharacter(c)) {
      return false;
    }
  }
  return true;
}
}  // namespace

Application::Application(Token, std::shared_ptr<ApplicationDelegate> delegate)
    : delegate_(delegate ? std::move(delegate) : std::make_shared<ApplicationDelegate>()) {}

std::shared_ptr<Application> Application::create(std::shared_ptr<ApplicationDelegate> delegate) {
  auto application = std::make_shared<Application>(Token{}, std::move(delegate));
  setShared(application);
  return application;
}

std::shared_ptr<Application> Application::shared() {
  return Installed::get();
}

void Application::setShared(std::shared_ptr<Application> application) {
  Installed::set(std::move(application));
}

int Application::main(int argc, char** argv, const DelegateFactory& delegateFactory, Json launchOptions) {
  auto application = create(delegateFactory ? delegateFactory() : nullptr);
  // The arguments are copied in first so they are in place by the time launch is delivered.
  application->arguments_.assign(argv, argv + argc);
  application->hub().launch(std::move(launchOptions));
  // Blocks until the loop is stopped; 0 is returned in every case.
  RunLoop::main()->run();
  return 0;
}

void Application::followNetworkActivity(HttpClient& client) {
  // The observer holds a weak pointer, so the client does not keep the application alive and an
  // update after it is gone does nothing; weak_from_this is empty unless a shared_ptr owns the
  // application, as create() makes it.
  client.setActivityObserver([weak = weak_from_this()](bool active) {
    if (auto application = weak.lock()) application->setNetworkActivityIndicatorVisible(active);
  });
}

bool Application::openUrl(const std::string& url) {
  // A refused address is neither recorded nor reported to the observer.
  if (!isOpenableUrl(url)) return false;
  openedUrls_.push_back(url);
  if (urlOpened_) urlOpened_(url);
  return true;
}

void Application::registerForRemoteNotificationTypes(NotificationTypes types) {
  registeredTypes_ = types;
  registeredForRemoteNotifications_ = true;
}

NotificationSettings Application::currentUserNotificationSettings() const {
  if (!requestedSettings_) return {};
  // Types the person does not allow are cut from what was asked; the categories pass through as
  // registered.
  return {requestedSettings_->types.allowedBy(userAllowedTypes_), requestedSettings_->categories};
}

NotificationTypes Application::enabledRemoteNotificationTypes() const {
  // Types given to the older registration call win over the types in the settings.
  if (registeredTypes_) return registeredTypes_->allowedBy(userAllowedTypes_);
  return currentUserNotificationSettings().types;
}

std::string Application::timeZone() const {
  // The zone lives on the process's current clock, not on this object, so setting it changes it
  // for every reader of that clock.
  return Clock::current()->timeZone();
}

void Application::setTimeZone(std::string zone) {
  Clock::current()->setTimeZone(std::move(zone));
}

}  // namespace kit
