/*
 * Holds a page as an HTML string, either fetched through one process-wide HTTP client or given
 * directly. Each load raises a generation number, and every posted step and reply checks it, so
 * only the latest load reaches finish or fail. start posts a step to the main run loop in which
 * the delegate may veto the load or begin another, and only then runs the fetch. The page's text
 * serves describe and the one script it answers.
 */
#include "platform/ui/WebView.h"

#include "platform/core/ProcessWide.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/ui/HtmlText.h"

namespace kit {
namespace {

using SharedClient = ProcessWide<HttpClient>;

// Weak pointers passed here are taken from a WebView's weak_from_this, so the static cast matches
// the real type.
std::shared_ptr<WebView> lockWebView(const std::weak_ptr<View>& weak) {
  return std::static_pointer_cast<WebView>(weak.lock());
}

}  // namespace

WebView::WebView() = default;

WebView::WebView(const Rect& frame) : View(frame) {}

std::shared_ptr<HttpClient> WebView::sharedClient() {
  // The factory builds a curl-backed client over the shared cookie store; setSharedClient sets the
  // one used by later sends.
  return SharedClient::get([] { return std::make_shared<CurlHttpClient>(CookieStore::shared()); });
}

void WebView::setSharedClient(std::shared_ptr<HttpClient> client) {
  SharedClient::set(std::move(client));
}

// url_ changes at once, before the delegate is asked. A reply with no error and no body fails with
// "no reply".
void WebView::loadUrl(std::string url) {
  url_ = url;
  HttpRequest request{.url = std::move(url)};
  start(request, [request](WebView& self, unsigned generation) {
    sharedClient()->send(request, [weak = self.weak_from_this(), generation](HttpResponse response) {
      auto self = lockWebView(weak);
      if (!self) return;
      if (!response.error.empty() || !response.body) {
        return self->fail(generation, response.error.empty() ? "no reply" : response.error);
      }
      self->finish(generation, std::string(response.body->begin(), response.body->end()));
    });
  });
}

void WebView::loadHtmlString(std::string html, std::string baseUrl) {
  url_ = baseUrl;
  start({.url = std::move(baseUrl)}, [html = std::move(html)](WebView& self, unsigned generation) {
    RunLoop::main()->post([weak = self.weak_from_this(), generation, html] {
      if (auto self = lockWebView(weak)) self->finish(generation, html);
    });
  });
}

void WebView::start(HttpRequest request, Fetch fetch) {
  // Example: two loads begun before the loop turns get generations 1 and 2; the step for 1 sees
  // generation_ 2 and returns, so the delegate hears only of load 2.
  const unsigned generation = ++generation_;
  loading_ = true;
  RunLoop::main()->post([weak = weak_from_this(), generation, request = std::move(request), fetch = std::move(fetch)] {
    auto self = lockWebView(weak);
    if (!self || generation != self->generation_) return;
    if (auto delegate = self->delegate()) {
      if (!delegate->webView_shouldStartLoadWithRequest(*self, request)) {
        self->loading_ = false;
        return;
      }
      delegate->webViewDidStartLoad(*self);
      if (generation != self->generation_) return;  // the delegate began another load
    }
    fetch(*self, generation);
  });
}

void WebView::finish(unsigned generation, std::string html) {
  if (generation != generation_) return;
  loading_ = false;
  html_ = std::move(html);
  // Holds a strong reference while the delegate runs, so the view outlives a delegate that drops
  // it.
  auto keep = shared_from_this();
  if (auto delegate = this->delegate()) delegate->webViewDidFinishLoad(*this);
}

void WebView::fail(unsigned generation, const std::string& error) {
  if (generation != generation_) return;
  loading_ = false;
  auto keep = shared_from_this();
  if (auto delegate = this->delegate()) delegate->webView_didFailLoadWithError(*this, error);
}

// With no page, only the URL. Otherwise the quoted text, after the URL and a space when there is
// one: url "a" and text Hi give a "Hi".
std::string WebView::describe() const {
  if (html_.empty()) return url_;
  const std::string text = "\"" + pageText() + "\"";
  return url_.empty() ? text : url_ + " " + text;
}

std::string WebView::pageText() const {
  return HtmlText::innerText(html_);
}

// Only this exact expression is answered; any other script gives an empty string.
std::string WebView::evaluateJavaScript(const std::string& script) const {
  return script == "document.documentElement.innerText" ? pageText() : std::string();
}

}  // namespace kit
