/*
 * Supplies the delegate's defaults: launching succeeds, a fetch reports no data, no URL is
 * handled, the three-argument openUrl defers to handleOpenUrl, and the fetching notification form
 * calls the plain form, then reports no data.
 */
#include "platform/device/ApplicationDelegate.h"

namespace kit {

bool ApplicationDelegate::didFinishLaunching(const Json&) {
  return true;
}

void ApplicationDelegate::performFetch(FetchCompletion completion) {
  completion(FetchResult::NoData);
}

bool ApplicationDelegate::handleOpenUrl(const std::string&) {
  return false;
}

bool ApplicationDelegate::openUrl(const std::string& url, const std::string&, const Json&) {
  return handleOpenUrl(url);
}

void ApplicationDelegate::didReceiveRemoteNotification(const Json& userInfo, FetchCompletion completion) {
  didReceiveRemoteNotification(userInfo);
  completion(FetchResult::NoData);
}

}  // namespace kit
