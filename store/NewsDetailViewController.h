#pragma once

#include <memory>
#include <string>

#include "frame/X6FatherViewController.h"
#include "platform/ui/WebViewDelegate.h"

namespace kit {
class WebView;
}

namespace shop {

// The news detail, opened only from the news list: the news page in a web view under a light bar, and a share
// button for the page.
class NewsDetailViewController : public X6FatherViewController, public kit::WebViewDelegate {
 public:
  std::string className() const override { return "NewsDetailViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void setNavLeftAction() override;
  void setNavRightAction() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  void webViewDidStartLoad(kit::WebView& webView) override;
  void webViewDidFinishLoad(kit::WebView& webView) override;
  void webView_didFailLoadWithError(kit::WebView& webView, const std::string& error) override;

  const std::shared_ptr<kit::WebView>& webView() const { return webView_; }

 private:
  std::shared_ptr<kit::WebView> webView_;
};

}  // namespace shop
