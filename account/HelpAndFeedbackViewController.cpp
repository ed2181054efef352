/*
 * Shows the help site in the base web page screen, with an opaque bar on each appearance and the
 * tab bar hidden on refresh.
 */
#include "account/HelpAndFeedbackViewController.h"

#include "platform/device/Settings.h"
#include "platform/ui/WebView.h"

namespace shop {

void HelpAndFeedbackViewController::viewWillAppear(bool animated) {
  WebPageViewController::viewWillAppear(animated);
  makeBarOpaque();
}

void HelpAndFeedbackViewController::setLoadViewAction() {
  buildWebView();
  // The address is read from the current settings each time the view is built.
  webView()->loadUrl(kit::Settings::current().helpSiteUrl);
}

void HelpAndFeedbackViewController::setRefleshDataAction() {
  hideTabBar();
}

}  // namespace shop
