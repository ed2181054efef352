/*
 * Builds the page's web view and fills it with the shared unwritten-page HTML.
 */
#include "account/AboutCHLCViewController.h"

#include "platform/ui/WebView.h"

namespace shop {

void AboutCHLCViewController::setLoadViewAction() {
  buildWebView();
  webView()->loadHtmlString(kUnwrittenPage);
}

}  // namespace shop
