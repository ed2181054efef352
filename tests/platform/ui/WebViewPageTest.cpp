/*
 * Tests how a WebView's page appears to a reader: in the text dump from describe and in a rendered
 * picture. Both wait for the ManualLoop to run before a loaded page shows.
 */
#include <gtest/gtest.h>

#include "ManualLoop.h"
#include "RenderPixels.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/WebView.h"

namespace kit {
namespace {

// A person sees a page as its text: in a dump of the screen and in a picture of it.
class WebViewPage : public ManualLoop {
 protected:
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect{20, 20, 200, 100});
};

TEST_F(WebViewPage, ADumpTellsTheAddressThenTheTextOnceAPageIsShown) {
  // Before any page is shown, and again right after loading until the loop runs, describe gives an
  // empty string.
  EXPECT_EQ(web->describe(), "");
  web->loadHtmlString("<h1>停服维护</h1><p>周二 <b>02:00</b></p>");
  EXPECT_EQ(web->describe(), "");
  loop->runUntilIdle();
  EXPECT_EQ(web->pageText(), "停服维护\n周二 02:00");
  EXPECT_EQ(web->describe(), "\"停服维护\n周二 02:00\"");
  // With a base address the dump gives the address, a space, then the quoted text.
  web->loadHtmlString("<p>帮助</p>", "http://help.example/");
  loop->runUntilIdle();
  EXPECT_EQ(web->describe(), "http://help.example/ \"帮助\"");
}

TEST_F(WebViewPage, ThePageTextIsDrawnInsideTheViewOnly) {
  auto root = std::make_shared<View>(Rect{0, 0, 240, 140});
  root->setBackgroundColor(Color::white());
  root->addSubview(web);
  // Scale 2 makes the 240 by 140 root a 480 by 280 image. With no page loaded, no ink appears
  // anywhere.
  auto blank = Renderer::render(*root, 2);
  EXPECT_EQ(countPixels(*blank, 0, 0, 480, 280, true, isInk), 0);

  web->loadHtmlString(
      "<p>一段很长的消息内容，会在视图的宽度处折行，超出高度的部分不画。</p>"
      "<p>第二段</p><p>第三段</p><p>第四段</p><p>第五段</p><p>第六段</p>");
  loop->runUntilIdle();
  auto page = Renderer::render(*root, 2);
  // The rectangle is the web view's frame (20, 20, 200, 100) doubled. The long text draws ink
  // inside it, and the false pass finds none outside, so overflow is clipped.
  EXPECT_GT(countPixels(*page, 40, 40, 400, 200, true, isInk), 200);
  EXPECT_EQ(countPixels(*page, 40, 40, 400, 200, false, isInk), 0);
}

}  // namespace
}  // namespace kit
