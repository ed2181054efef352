#pragma once

#include <string>

#include "platform/net/HttpRequest.h"

namespace kit {

class WebView;

// Told about a web view's loads, always on a later turn of the main loop. Held weakly.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // False stops the load before it starts.
  virtual bool webView_shouldStartLoadWithRequest(WebView& webView, const HttpRequest& request) {
    (void)webView, (void)request;
    return true;
  }
  virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
  // Whatever the HTTP status: the page is what the server sent.
  virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
  // No reply arrived; the web view keeps what it showed.
  virtual void webView_didFailLoadWithError(WebView& webView, const std::string& error) { (void)webView, (void)error; }
};

}  // namespace kit
