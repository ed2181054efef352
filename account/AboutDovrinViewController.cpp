/*
 * Builds the page's web view and fills it with the shared unwritten-page HTML.
 */
#include "account/AboutDovrinViewController.h"

#include "platform/ui/WebView.h"

namespace shop {

void AboutDovrinViewController::setLoadViewAction() {
  buildWebView();
  webView()->loadHtmlString(kUnwrittenPage);
}

}  // namespace shop
