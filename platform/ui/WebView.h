#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

namespace kit {

// Shows a page loaded from an address or given as HTML. It runs no script: evaluating
// "document.documentElement.innerText" answers the page's text (HtmlText), any other script the empty text.
// Each load tells the delegate, later on the main loop: should-start, did-start, then did-finish or did-fail. A
// new load drops the one in progress, which then reports nothing more.
class WebView : public View {
 public:
  WebView();
  explicit WebView(const Rect& frame);

  std::string kind() const override { return "WebView"; }
  // The address of the latest load, then the text of the page shown.
  std::string describe() const override;

  void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

  // GETs the address through the shared HTTP client.
  void loadUrl(std::string url);
  // Shows the HTML; baseUrl (possibly empty) is the page's address.
  void loadHtmlString(std::string html, std::string baseUrl = {});

  // The address of the latest load asked for, set at once.
  const std::string& url() const { return url_; }
  // The page shown, once a load finished.
  const std::string& html() const { return html_; }
  bool isLoading() const { return loading_; }
  // What a person reads on the page shown (HtmlText); the view draws it.
  std::string pageText() const;

  std::string evaluateJavaScript(const std::string& script) const;

  // The client web views load through: a libcurl client over the shared cookie store unless one was set.
  static std::shared_ptr<HttpClient> sharedClient();
  static void setSharedClient(std::shared_ptr<HttpClient> client);

 private:
  using Fetch = std::function<void(WebView& self, unsigned generation)>;

  // Runs fetch on a later turn, once the delegate let the load start; fetch ends it with finish or fail.
  void start(HttpRequest request, Fetch fetch);
  void finish(unsigned generation, std::string html);
  void fail(unsigned generation, const std::string& error);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::string url_;
  std::string html_;
  bool loading_ = false;
  unsigned generation_ = 0;
};

}  // namespace kit
