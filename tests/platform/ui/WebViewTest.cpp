/*
 * Tests WebView loading through ScriptedClient, set as the shared HTTP client, and EventLog, set
 * as its delegate. Replies and delegate calls arrive on later turns of the main run loop, so each
 * test calls run() to drain the loop and take the log. A load logs should start, then started,
 * then finished with the page text or failed with the error. The tests also cover refusal, HTTP
 * errors, base addresses for HTML strings, a load that replaces one in progress, a web view
 * destroyed before its reply, and the one script that is answered.
 */
#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ManualLoop.h"
#include "platform/ui/HtmlText.h"

namespace kit {
namespace {

// Answers each address with its scripted reply on a later turn of the main loop (or, while holding, once
// released); an address without one gets no reply at all (a transport failure).
class ScriptedClient : public HttpClient {
 public:
  // Every request is recorded. An unscripted address keeps the "could not connect" error response.
  // The completion is always queued and posted to the loop, never called inside send.
  void send(HttpRequest request, Completion completion) override {
    requested.push_back(request.url);
    HttpResponse response{.error = "could not connect"};
    if (auto found = replies.find(request.url); found != replies.end()) response = found->second;
    held.push_back([completion = std::move(completion), response] { completion(response); });
    if (!holding) release();
  }
  void release() {
    // The held list is emptied before posting, so a reply that leads to a new send queues it
    // afresh.
    for (auto& reply : std::exchange(held, {})) RunLoop::main()->post(std::move(reply));
  }
  void setTimeout(double) override {}
  int activeCount() const override { return 0; }
  void setActivityObserver(ActivityObserver) override {}

  void reply(const std::string& url, long status, const std::string& body) {
    // A scripted reply carries a status and body and no error.
    replies[url] = HttpResponse{.status = status, .body = Bytes(body.begin(), body.end())};
  }

  std::map<std::string, HttpResponse> replies;
  std::vector<std::string> requested;
  bool holding = false;
  std::vector<RunLoop::Task> held;
};

class EventLog : public WebViewDelegate {
 public:
  bool webView_shouldStartLoadWithRequest(WebView&, const HttpRequest& request) override {
    log.push_back("should start " + request.url);
    return allow;
  }
  void webViewDidStartLoad(WebView&) override { log.push_back("started"); }
  void webViewDidFinishLoad(WebView& web) override {
    // The page text reaches the log through the single script WebView answers.
    log.push_back("finished " + web.evaluateJavaScript("document.documentElement.innerText"));
  }
  void webView_didFailLoadWithError(WebView&, const std::string& error) override { log.push_back("failed " + error); }

  bool allow = true;
  std::vector<std::string> log;
};

class WebViewTest : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    // The client is shared by all WebViews. TearDown clears it so no later test reaches this
    // fixture's client.
    WebView::setSharedClient(client);
    web->setDelegate(events);
    client->reply("http://help.example/", 200, "<html><body><p>帮助</p></body></html>");
  }
  void TearDown() override {
    WebView::setSharedClient(nullptr);
    ManualLoop::TearDown();
  }

  std::vector<std::string> run() {
    loop->runUntilIdle();
    return std::exchange(events->log, {});
  }

  std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect{0, 0, 320, 504});
  std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
};

using Log = std::vector<std::string>;

TEST_F(WebViewTest, ReportsALoadLaterOnTheMainLoopInOrder) {
  // The address and loading state change at once, but the delegate is asked only on the loop, so
  // nothing is sent yet.
  web->loadUrl("http://help.example/");
  EXPECT_EQ(web->url(), "http://help.example/");
  EXPECT_TRUE(web->isLoading());
  EXPECT_TRUE(events->log.empty());
  EXPECT_TRUE(client->requested.empty()) << "nothing is sent before the delegate agreed";
  EXPECT_EQ(run(), (Log{"should start http://help.example/", "started", "finished 帮助"}));
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(client->requested, (std::vector<std::string>{"http://help.example/"}));
}

TEST_F(WebViewTest, AnyHttpStatusFinishesAndOnlyAMissingReplyFails) {
  client->reply("http://help.example/missing", 404, "<h1>Not Found</h1>");
  web->loadUrl("http://help.example/missing");
  // A 404 still finishes with its body's text.
  EXPECT_EQ(run().back(), "finished Not Found");

  web->loadUrl("http://unreachable.example/");
  EXPECT_EQ(run(), (Log{"should start http://unreachable.example/", "started", "failed could not connect"}));
  // The address moves to the failed one while the shown HTML stays.
  EXPECT_EQ(web->html(), "<h1>Not Found</h1>") << "a failed load keeps the page shown";
  EXPECT_EQ(web->url(), "http://unreachable.example/");
}

TEST_F(WebViewTest, ARefusedLoadStopsBeforeItStarts) {
  events->allow = false;
  web->loadUrl("http://help.example/");
  // A refusal ends the load with no request and no started entry.
  EXPECT_EQ(run(), (Log{"should start http://help.example/"}));
  EXPECT_TRUE(client->requested.empty());
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, LoadsHtmlWithItsBaseAddress) {
  web->loadHtmlString("这是一个web页,尚未开发");
  // An HTML string with no base address is offered to the delegate with an empty address and never
  // goes to the client.
  EXPECT_EQ(run(), (Log{"should start ", "started", "finished 这是一个web页,尚未开发"}));
  web->loadHtmlString("<b>a</b>", "http://base.example/");
  EXPECT_EQ(run().front(), "should start http://base.example/");
  EXPECT_EQ(web->url(), "http://base.example/");
  EXPECT_TRUE(client->requested.empty());
}

TEST_F(WebViewTest, ANewLoadDropsTheOneInProgress) {
  // Holding keeps the first reply back until release, after the second load has begun. That stale
  // reply is then dropped, so only the second load finishes.
  client->holding = true;
  web->loadUrl("http://help.example/");
  EXPECT_EQ(run(), (Log{"should start http://help.example/", "started"}));
  web->loadHtmlString("<p>second</p>");
  client->release();
  EXPECT_EQ(run(), (Log{"should start ", "started", "finished second"}));
  EXPECT_EQ(web->html(), "<p>second</p>");
}

TEST_F(WebViewTest, AWebViewGoneBeforeItsReplyIsLeftAlone) {
  client->holding = true;
  web->loadUrl("http://help.example/");
  run();
  // events stays alive in the fixture, so an empty log shows no callback reached it after the web
  // view was gone.
  web.reset();
  client->release();
  EXPECT_TRUE(run().empty());
}

TEST_F(WebViewTest, OnlyThePageTextScriptAnswers) {
  web->loadHtmlString("<p>x</p>");
  run();
  EXPECT_EQ(web->evaluateJavaScript("document.documentElement.innerText"), "x");
  // Any other script answers an empty string.
  EXPECT_EQ(web->evaluateJavaScript("document.title"), "");
}

TEST(WebViewText, IsThePageTextWithoutRunningIt) {
  struct Case {
    const char* html;
    const char* text;
  };
  // The cases cover: collapsing runs of whitespace; dropping head, style, script and comments; one
  // newline per br; block elements and list items on their own lines with their edge blanks
  // trimmed; named and numeric entities; table cells joined by a space with rows on new lines; and
  // unclosed tags.
  for (const auto& c : std::initializer_list<Case>{
           {"", ""},
           {"plain   text\n here", "plain text here"},
           {"<html><head><title>T</title><style>p{}</style></head><body><p>A</p><p>B</p></body></html>", "A\nB"},
           {"<div>one<script>document.write('x')</script> two</div>", "one two"},
           {"a<br>b<br><br>c", "a\nb\n\nc"},
           {"<ul><li>x</li><li> y </li></ul>tail", "x\ny\ntail"},
           {"&lt;tag&gt; &amp; &quot;q&quot; &#20013;&#x6587; caf&eacute;", "<tag> & \"q\" 中文 café"},
           {"<p>  游戏<b>介绍</b>  </p>\n\n<div>\t第二段</div>", "游戏介绍\n第二段"},
           {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
           {"<p>unclosed <i>tags<p>next", "unclosed tags\nnext"},
           {"<!-- hidden --><span>shown</span>", "shown"},
       }) {
    EXPECT_EQ(HtmlText::innerText(c.html), c.text) << c.html;
  }
}

}  // namespace
}  // namespace kit
