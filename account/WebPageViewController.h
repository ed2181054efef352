#pragma once

#include <memory>
#include <string>

#include "frame/SubpageViewController.h"
#include "platform/ui/WebViewDelegate.h"

namespace kit {
class WebView;
}

namespace shop {

// A pushed screen that shows a page in a web view of its own, with a blocking "正在加载" HUD while a load runs.
class WebPageViewController : public SubpageViewController, public kit::WebViewDelegate {
 public:
  // What the about pages still to be written show.
  static constexpr char kUnwrittenPage[] = "这是一个web页,尚未开发";

  void webViewDidStartLoad(kit::WebView& webView) override;
  void webViewDidFinishLoad(kit::WebView& webView) override;
  void webView_didFailLoadWithError(kit::WebView& webView, const std::string& error) override;

  const std::shared_ptr<kit::WebView>& webView() const { return webView_; }

 protected:
  using SubpageViewController::SubpageViewController;

  // The web view over the screen less the bars' 64 points, with this screen as its delegate.
  void buildWebView();

 private:
  std::shared_ptr<kit::WebView> webView_;
};

}  // namespace shop
