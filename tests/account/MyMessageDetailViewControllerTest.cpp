/*
 * Tests the message detail screen. It should show a record's title, its full date and its HTML
 * content, give back navigation to the list, leave labels empty for missing members, handle links
 * from its background button, and pass messages that arrive while it is on top to the list. The
 * openDetail helper pushes a detail straight onto the messages tab's navigation controller with a
 * chosen record and skips the list's tap. It opens the tab first only when list is still null, so
 * several cases in one test share one list.
 */
#include <gtest/gtest.h>

#include "account/MyMessageDetailViewController.h"
#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "store/GoodsDetailViewController.h"
#include "tests/account/MyMessageFixture.h"

namespace shop::testing {
namespace {

// The content mixes a heading, bold text and an image with a relative source, which tests that the
// HTML is shown as given and without any base address to load from.
const kit::Json kNotice = {{"title", "维护公告"},
                           {"content", "<h1>停服维护</h1><p>周二 <b>02:00</b> 至 06:00</p><img src=\"banner.png\">"},
                           {"date", "2015-10-20 09:30"}};

class MessageDetail : public MyMessageFixture {
 protected:
  // Pushes a detail of the record onto the messages tab, as the list does.
  std::shared_ptr<MyMessageDetailViewController> openDetail(const kit::Json& record) {
    if (!list) openMessagesTab();
    auto detail = std::make_shared<MyMessageDetailViewController>();
    detail->setSourceDic(record);
    list->navigationController()->pushViewController(detail, true);
    // Settling lets the animated push finish before the caller inspects the screen.
    settle();
    return detail;
  }
};

TEST_F(MessageDetail, ShowsTheTitleTheWholeDateAndTheContentAsAPageWithoutAddress) {
  storeMessages(kit::Json::array({kNotice}));
  openMessagesTab();
  // The list row drops the year from the date, while the detail below shows the whole string.
  EXPECT_EQ(row(0)->labelTime()->text(), "10-20 09:30");
  ASSERT_TRUE(tapRow(0));
  const auto detail = topScreen<MyMessageDetailViewController>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->title(), "消息");
  EXPECT_TRUE(detail->navigationItem().rightItems().empty());
  EXPECT_NE(driver().find("common_navBack"), nullptr);
  EXPECT_EQ(detail->labelTitle()->text(), "维护公告");
  EXPECT_EQ(detail->labelDate()->text(), "2015-10-20 09:30");
  const auto web = detail->webContent();
  EXPECT_EQ(web->html(), kNotice["content"]);
  // An empty URL and no loading together show the page was built from the HTML string alone, so
  // the relative image source triggers no fetch.
  EXPECT_EQ(web->url(), "");
  EXPECT_FALSE(web->isLoading());
  // The dump flattens the markup: the heading and paragraph become separate lines, and the bold
  // part stays inline.
  EXPECT_NE(driver().dump().find("停服维护\n周二 02:00 至 06:00"), std::string::npos) << driver().dump();
  EXPECT_TRUE(tabs()->isHide());
  // Everything shown comes from the stored record; opening the detail sends nothing.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MessageDetail, BackReturnsToTheListWithItsTabBar) {
  openDetail(kNotice);
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"MyMessageViewController"});
  // Returning to the list brings back the tab bar that the detail hid.
  EXPECT_FALSE(tabs()->isHide());
}

TEST_F(MessageDetail, AMissingTitleOrDateLeavesItsLabelEmpty) {
  const auto detail = openDetail({{"content", "<p>只有内容</p>"}});
  EXPECT_EQ(detail->labelTitle()->text(), "");
  EXPECT_EQ(detail->labelDate()->text(), "");
  EXPECT_EQ(detail->webContent()->pageText(), "只有内容");
}

TEST_F(MessageDetail, TheBackgroundButtonOpensALinkAsTheListDoes) {
  struct Case {
    const char* name;
    kit::Json url;
    std::vector<std::string> stack;
    bool openedOutside;
  };
  // These are the list's link rules: a product path pushes the goods page, any other address goes
  // to the platform opener, and an empty or absent URL does nothing.
  const std::vector<Case> cases = {
      {"product link",
       "http://shop.example/products/7",
       {"MyMessageViewController", "MyMessageDetailViewController", "GoodsDetailViewController"},
       false},
      {"other link", "http://shop.example/news/7", {"MyMessageViewController", "MyMessageDetailViewController"}, true},
      {"empty link", "", {"MyMessageViewController", "MyMessageDetailViewController"}, false},
      {"no link", nullptr, {"MyMessageViewController", "MyMessageDetailViewController"}, false},
  };
  // The product reply must exist before the tap so that the goods page pushed in the first case
  // can load.
  replyProduct("7");
  openMessagesTab();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = kNotice;
    // A null url leaves the member out of the record entirely, which differs from the empty-string
    // case.
    if (!c.url.is_null()) record["url"] = c.url;
    openDetail(record);
    // The count is taken per case, so only the change caused by this tap is compared.
    const auto opened = kit::Application::shared()->openedUrls().size();
    ASSERT_TRUE(driver().tap("buttonBg"));
    settle();
    EXPECT_EQ(driver().navigationStack(), c.stack);
    EXPECT_EQ(kit::Application::shared()->openedUrls().size(), opened + (c.openedOutside ? 1 : 0));
    // Popping to the root without animation resets the stack, so the next openDetail pushes onto
    // the list again.
    list->navigationController()->popToRootViewController(false);
    settle();
  }
}

TEST_F(MessageDetail, AMessageArrivingOverTheDetailIsListedOnReturn) {
  storeMessages(kit::Json::array({kNotice}));
  openMessagesTab();
  ASSERT_TRUE(tapRow(0));
  push().pushClientPayload(message("新消息", "2015-10-21 09:30").dump());
  settle();
  // While the detail covers the list, the list's source still holds only the original record.
  EXPECT_EQ(list->arraySource()->size(), 1u);
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  ASSERT_EQ(rows(), 2);
  // The list reloads when it reappears and adds the new message at the bottom.
  EXPECT_EQ(row(1)->labelMes()->text(), "新消息");
}

}  // namespace
}  // namespace shop::testing
