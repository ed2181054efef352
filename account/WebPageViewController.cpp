/*
 * Gives a pushed page its own web view and ties the shared HUD to that view's loading: shown on
 * start, dismissed on finish, replaced by an error on failure.
 */
#include "account/WebPageViewController.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

namespace shop {

void WebPageViewController::buildWebView() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  webView_ = std::make_shared<kit::WebView>(kit::Rect{0, 0, width, height - 64});
  webView_->setIdentifier("webView");
  // Needs the screen owned by a shared_ptr and its view already created.
  webView_->setDelegate(std::dynamic_pointer_cast<kit::WebViewDelegate>(shared_from_this()));
  view()->addSubview(webView_);
}

void WebPageViewController::webViewDidStartLoad(kit::WebView&) {
  kit::ProgressHud::shared().show("正在加载", true);
}

void WebPageViewController::webViewDidFinishLoad(kit::WebView&) {
  kit::ProgressHud::shared().dismiss();
}

void WebPageViewController::webView_didFailLoadWithError(kit::WebView&, const std::string&) {
  kit::ProgressHud::shared().showError("加载失败", true);
}

}  // namespace shop
