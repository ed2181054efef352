/*
 * Plays the phone's lifecycle and notification events. Each public method posts a closure to the
 * main run loop, where it runs against the Application and calls the matching delegate methods.
 * Those closures move the application's state among Active, Inactive and Background through four
 * static helpers. Each helper returns early when the state does not call for its step, so a
 * delegate call is made only when the state actually changes. Events that run after the
 * Application is gone are dropped, because post holds only a weak reference.
 */
#include "platform/device/DeviceHub.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"

namespace kit {

namespace {
using State = Application::State;

// Every call of the completion is recorded in the probe, and any call after the first also logs a
// warning, so a delegate calling it twice shows up.
FetchCompletion checkedCompletion(std::shared_ptr<FetchCompletionProbe> probe) {
  return [probe = std::move(probe)](FetchResult result) {
    probe->record(result);
    if (probe->calls() > 1) Log::warning("a fetch completion ran more than once");
  };
}
}  // namespace

template <typename Event>
void DeviceHub::post(Event event) {
  // The event is moved into the closure and run only if the Application still exists when the loop
  // reaches it.
  RunLoop::main()->post([weak = application_.weak_from_this(), event = std::move(event)]() mutable {
    if (auto application = weak.lock()) event(*application);
  });
}

void DeviceHub::resign(Application& application) {
  // Only an Active application resigns; from Inactive or Background this does nothing.
  if (application.state() != State::Active) return;
  application.setState(State::Inactive);
  application.delegate()->willResignActive();
}

void DeviceHub::moveToBackground(Application& application) {
  // Resigning first keeps the phone's order: Active goes to Inactive (willResignActive), then to
  // Background (didEnterBackground); an Inactive application skips the first step.
  resign(application);
  if (application.state() == State::Background) return;
  application.setState(State::Background);
  application.delegate()->didEnterBackground();
}

void DeviceHub::moveToForeground(Application& application) {
  // Only a Background application moves, so enterForeground on an Inactive one goes straight to
  // activate, and on an Active one it makes no delegate call at all.
  if (application.state() != State::Background) return;
  application.setState(State::Inactive);
  application.delegate()->willEnterForeground();
}

void DeviceHub::activate(Application& application) {
  if (application.state() == State::Active) return;
  application.setState(State::Active);
  application.delegate()->didBecomeActive();
}

void DeviceHub::launch(Json options) {
  post([options = std::move(options)](Application& application) {
    // The state is set to Inactive before didFinishLaunching whatever it was, then activate makes
    // it Active.
    application.setState(State::Inactive);
    application.delegate()->didFinishLaunching(options);
    activate(application);
  });
}

void DeviceHub::resignActive() {
  post(resign);
}

void DeviceHub::enterBackground() {
  post(moveToBackground);
}

void DeviceHub::enterForeground() {
  post([](Application& application) {
    moveToForeground(application);
    activate(application);
  });
}

void DeviceHub::openUrl(std::string url) {
  post([url = std::move(url)](Application& application) {
    // The URL is delivered after willEnterForeground and before didBecomeActive; an application
    // already Active gets the URL with no state change around it.
    moveToForeground(application);
    application.delegate()->handleOpenUrl(url);
    activate(application);
  });
}

void DeviceHub::openUrl(std::string url, std::string sourceApplication, Json annotation) {
  post([url = std::move(url), source = std::move(sourceApplication),
        annotation = std::move(annotation)](Application& application) {
    moveToForeground(application);
    application.delegate()->openUrl(url, source, annotation);
    activate(application);
  });
}

void DeviceHub::registerDeviceToken(Bytes token) {
  post([token = std::move(token)](Application& application) {
    application.delegate()->didRegisterForRemoteNotifications(token);
  });
}

void DeviceHub::failToRegister(std::string error) {
  post([error = std::move(error)](Application& application) {
    application.delegate()->didFailToRegisterForRemoteNotifications(error);
  });
}

void DeviceHub::remoteNotification(Json userInfo) {
  post([userInfo = std::move(userInfo)](Application& application) {
    application.delegate()->didReceiveRemoteNotification(userInfo);
  });
}

std::shared_ptr<const FetchCompletionProbe> DeviceHub::silentNotification(Json userInfo) {
  // The probe is returned at once, before the event runs, and shows zero calls until the delegate
  // has called the completion.
  auto probe = std::make_shared<FetchCompletionProbe>();
  post([userInfo = std::move(userInfo), probe](Application& application) {
    application.delegate()->didReceiveRemoteNotification(userInfo, checkedCompletion(probe));
  });
  return probe;
}

std::shared_ptr<const FetchCompletionProbe> DeviceHub::backgroundFetch() {
  auto probe = std::make_shared<FetchCompletionProbe>();
  post([probe](Application& application) { application.delegate()->performFetch(checkedCompletion(probe)); });
  return probe;
}

void DeviceHub::terminate() {
  // The loop is captured when the event is posted, and stopped right after willTerminate returns.
  post([loop = RunLoop::main()](Application& application) {
    application.delegate()->willTerminate();
    loop->stop();
  });
}

}  // namespace kit
