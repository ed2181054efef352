/*
 * Tests the messages tab's list. It checks that rows come from stored records in store order with
 * the year cut from each date, the table and bar styling, the unread cell look, tolerance of odd
 * members and an unreadable store, messages that arrive by push before or while the tab is shown,
 * and how a row tap picks a product page, the platform opener or the detail screen. Most tests
 * write the store with storeMessages before openMessagesTab, which sets list. The last test
 * delivers a message through the desktop push client into a spool.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "account/MyMessageDetailViewController.h"
#include "frame/ICTabBarController.h"
#include "platform/device/DesktopPushClient.h"
#include "platform/image/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"
#include "store/GoodsDetailViewController.h"
#include "tests/account/MyMessageFixture.h"
#include "tests/support/PushSpoolFixture.h"

namespace shop::testing {
namespace {

using MessagesTab = MyMessageFixture;

const kit::Color kReadGrey = kit::Color::rgb(149, 149, 149);
const kit::Color kTimeGrey = kit::Color::rgb(210, 210, 210);

TEST_F(MessagesTab, StoredMessagesShowOldestFirstInTheReadLookWithoutTheYear) {
  // The third record has an empty url and still lists like the others.
  storeMessages(kit::Json::array({message("新游上架", "2015-10-20 09:30"), message("限时折扣", "2015-10-21 18:05"),
                                  message("版本更新", "2015-11-02 08:00", "")}));
  openMessagesTab();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->title(), "我的消息");
  EXPECT_TRUE(list->navigationItem().leftItems().empty());
  EXPECT_TRUE(list->navigationItem().rightItems().empty());
  EXPECT_FALSE(tabs()->isHide());
  // Three stored records give three rows in store order, which puts the oldest first.
  ASSERT_EQ(rows(), 3);
  const char* titles[] = {"新游上架", "限时折扣", "版本更新"};
  const char* times[] = {"10-20 09:30", "10-21 18:05", "11-02 08:00"};
  for (int i = 0; i < 3; ++i) {
    const auto cell = row(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->labelMes()->text(), titles[i]);
    EXPECT_EQ(cell->labelTime()->text(), times[i]);
    // Stored rows all show the read icon and the grey title, whatever their link.
    EXPECT_EQ(cell->imageRead()->image()->name(), "mes_read");
    EXPECT_EQ(cell->labelMes()->textColor(), kReadGrey);
    EXPECT_EQ(cell->labelTime()->textColor(), kTimeGrey);
    EXPECT_EQ(cell->selectionStyle(), kit::CellSelectionStyle::None);
    EXPECT_EQ(list->tableMain()->rectForRowAtIndexPath(kit::IndexPath::forRow(i, 0)).height(), 51);
  }
  EXPECT_TRUE(driver().shows("限时折扣"));
  // The list is built from the local store alone and sends no request.
  EXPECT_TRUE(server.requests().empty());
}

// A message of megabytes: a row lays out no more than a line can show.
TEST_F(MessagesTab, ARowOfAHugeMessageHoldsOnlyWhatALineCanShow) {
  std::string huge;
  while (huge.size() < (1u << 20)) huge += "<p>限时折扣 &amp; more</p>";
  // The date starts normally and then runs on for a mebibyte, so the time label must still begin
  // with month and day and stay short.
  auto record = message(huge, "2015-10-20 09:30" + huge);
  record["content"] = huge;
  storeMessages(kit::Json::array({record}));
  openMessagesTab();
  ASSERT_EQ(rows(), 1);
  const auto& shown = row(0)->labelMes()->text();
  EXPECT_LT(shown.size(), 1024u);
  // The shown title is an exact prefix, with the entity left undecoded, so the row cuts the text
  // but does not rewrite it.
  EXPECT_EQ(huge.substr(0, shown.size()), shown);
  EXPECT_TRUE(row(0)->labelTime()->text().starts_with("10-20 09:30"));
  EXPECT_LT(row(0)->labelTime()->text().size(), 1024u);
}

TEST_F(MessagesTab, TheTableFillsTheAreaBetweenTheBars) {
  openMessagesTab();
  const auto& table = *list->tableMain();
  // The table spans the full 320-point width, and its height is 568 − 113 = 455, the screen less
  // the two bars.
  EXPECT_EQ(table.frame(), (kit::Rect{0, 0, 320, 568 - 113}));
  EXPECT_EQ(table.separatorStyle(), kit::SeparatorStyle::None);
  ASSERT_NE(table.tableFooterView(), nullptr);
  EXPECT_EQ(table.tableFooterView()->frame().height(), 1);
  const auto& bar = list->navigationController()->navigationBar();
  ASSERT_NE(bar.backgroundImage(), nullptr);
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(bar.shadowImage(), nullptr);
  EXPECT_EQ(bar.titleTextAttributes().color, kit::Color::white());
  EXPECT_EQ(bar.titleTextAttributes().font, kit::Font::system(16));
}

TEST_F(MessagesTab, UnreadLookBelongsToAnyTypeButZero) {
  openMessagesTab();
  // Registering the interface file lets a lone cell load outside the list. The tab is opened first
  // only so that the app is running.
  MyMessageCell::registerInterfaceFile();
  auto cell = kit::Nib::loadFirst<MyMessageCell>(MyMessageCell::kNibName);
  ASSERT_NE(cell, nullptr);
  // Type 1 stands for any non-zero type and gives the unread icon and title colour. The time
  // colour stays grey in both looks.
  cell->setCellContentWithType(1, "m", "t");
  EXPECT_EQ(cell->imageRead()->image()->name(), "mes_noRead");
  EXPECT_EQ(cell->labelMes()->textColor(), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(cell->labelTime()->textColor(), kTimeGrey);
  cell->setCellContentWithType(MyMessageCell::kRead, "m", "t");
  EXPECT_EQ(cell->imageRead()->image()->name(), "mes_read");
  EXPECT_EQ(cell->labelMes()->textColor(), kReadGrey);
}

TEST_F(MessagesTab, MissingOrOddMembersShowAsEmptyTextsAndTheRowIsStillDrawn) {
  struct Case {
    const char* name;
    kit::Json record;
    const char* message;
    const char* time;
  };
  // The time is the date with its first five UTF-16 units dropped, which leaves month and day. A
  // date of five units or fewer shows empty. A number title shows as its digits, and an array
  // title shows empty.
  const std::vector<Case> cases = {
      {"no members", kit::Json::object(), "", ""},
      {"date shorter than the year", {{"title", "t"}, {"date", "2015"}}, "t", ""},
      {"date of exactly the year", {{"title", "t"}, {"date", "2015-"}}, "t", ""},
      {"number title", {{"title", 42}, {"date", "2015-10-20"}}, "42", "10-20"},
      {"list title, date counted in UTF-16 units",
       {{"title", kit::Json::array({"t"})}, {"date", "2015年10月20日"}},
       "",
       "10月20日"},
  };
  kit::Json records = kit::Json::array();
  // All the cases share one store, so case i becomes row i.
  for (const auto& c : cases) records.push_back(c.record);
  storeMessages(records);
  openMessagesTab();
  ASSERT_EQ(rows(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto cell = row(static_cast<int>(i));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->labelMes()->text(), cases[i].message);
    EXPECT_EQ(cell->labelTime()->text(), cases[i].time);
  }
}

TEST_F(MessagesTab, AMissingOrUnreadableStoreShowsNoRowsAndNoMessage) {
  openMessagesTab();
  EXPECT_EQ(rows(), 0);
  // With no store file at all, the source is an empty optional rather than an empty list.
  EXPECT_FALSE(list->arraySource().has_value());

  // This overwrites the store with text that does not parse as a property list.
  std::ofstream(ICDataHelper::docPath() / local_store::kMessageFile) << "not a property list";
  // Leaving for tab 0 and coming back makes the list reload from the store. Resetting the HUD in
  // between limits its history to the return.
  ASSERT_TRUE(tapTab(0));
  kit::ProgressHud::shared().reset();
  ASSERT_TRUE(tapTab(kMessagesTab));
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(kit::ProgressHud::shared().history().empty());
  // An unreadable store fails quietly, with neither a HUD nor an alert.
  EXPECT_TRUE(kit::Alert::shown().empty());
}

TEST_F(MessagesTab, AMessageArrivingWhileTheTabIsOnShowIsAddedAtTheBottomAtOnce) {
  storeMessages(kit::Json::array(
      {message("一", "2015-10-20 09:30"), message("二", "2015-10-21 09:30"), message("三", "2015-10-22 09:30")}));
  openMessagesTab();
  // A client payload while the list is on show is appended at the bottom without leaving the tab.
  push().pushClientPayload(message("四", "2015-10-23 09:30").dump());
  settle();
  ASSERT_EQ(rows(), 4);
  EXPECT_EQ(row(3)->labelMes()->text(), "四");
  EXPECT_EQ(row(0)->labelMes()->text(), "一");

  // The same record sent again as a remote notification leaves the count at four.
  push().pushRemoteNotification(message("四", "2015-10-23 09:30").dump());
  settle();
  EXPECT_EQ(rows(), 4);
}

TEST_F(MessagesTab, AMessageArrivingBeforeTheTabWasOpenedIsListedWhenItOpens) {
  launch();
  push().pushClientPayload(message("早到", "2015-10-20 09:30").dump());
  settle();
  ASSERT_TRUE(tapTab(kMessagesTab));
  // Here the tab was opened by tapTab directly, so list must be set by hand before rows and row
  // can read it.
  list = topScreen<MyMessageViewController>();
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(row(0)->labelMes()->text(), "早到");
}

// A control character puts the store in the binary form, where the bodies the messages share are written once.
TEST_F(MessagesTab, SixtyFiveMessagesSharingALongBodyAreAllListedAndTheStoreIsKept) {
  openMessagesTab();
  std::string body;
  // 250 copies of an eight-character phrase give a 2000-character body. The vertical tab added
  // next is the control character.
  for (int i = 0; i < 250; ++i) body += "周末特惠全场五折";
  body += "\v";
  for (int minute = 0; minute < 65; ++minute) {
    char date[20];
    // Minute 64 gives hour 9 + 64 / 60 = 10 and minute 64 % 60 = 04, so all 65 dates are distinct.
    std::snprintf(date, sizeof date, "2015-10-01 %02d:%02d", 9 + minute / 60, minute % 60);
    kit::Json pushed = message("周末特惠", date);
    pushed["content"] = body;
    push().pushClientPayload(pushed.dump());
    settle();
  }
  EXPECT_EQ(rows(), 65);
  // No ".damaged" copy shows that the store was never set aside as unreadable after the writes.
  EXPECT_FALSE(std::filesystem::exists(ICDataHelper::docPath() / "GTMessage.plist.damaged"));
  // Reopening the tab reloads from the store, so 65 again shows that every message was written.
  ASSERT_TRUE(tapTab(0));
  ASSERT_TRUE(tapTab(kMessagesTab));
  EXPECT_EQ(rows(), 65);
}

// productId is the id the goods page should open with, or null when no page is pushed.
// openedOutside says whether the platform opener should receive the URL.
struct LinkCase {
  const char* url;
  const char* productId;  // none: nothing pushed
  bool openedOutside;
};

TEST_F(MessagesTab, ALinkOpensItsProductThePlatformOrNothing) {
  // Full and relative product paths both push the page for their trailing id. A non-numeric id or
  // another path goes to the platform opener.
  const std::vector<LinkCase> cases = {
      {"http://shop.example/products/1024", "1024", false},
      {"products/7", "7", false},
      {"http://shop.example/products/abc", nullptr, true},
      {"http://shop.example/news/1024", nullptr, true},
      // A single piece is no product link, and the platform cannot open it.
      {"1024", nullptr, false},
  };
  kit::Json records = kit::Json::array();
  // Each record's title doubles as its url, so the trace names the case.
  for (const auto& c : cases) records.push_back(message(c.url, "2015-10-20 09:30", c.url));
  storeMessages(records);
  openMessagesTab();
  replyProduct("1024");
  replyProduct("7");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.url);
    const auto opened = kit::Application::shared()->openedUrls();
    ASSERT_TRUE(tapRow(static_cast<int>(i)));
    // The tapped row is deselected, whichever way the tap was handled.
    EXPECT_FALSE(list->tableMain()->indexPathForSelectedRow());
    if (c.productId) {
      const auto page = topScreen<GoodsDetailViewController>();
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->gameId(), c.productId);
      // Going back from the product page returns each case to the bare list.
      ASSERT_TRUE(driver().tap("navLeftButton"));
      settle();
    }
    EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"MyMessageViewController"});
    const auto now = kit::Application::shared()->openedUrls();
    // Comparing sizes before and after shows that at most this tap's URL was handed to the
    // platform.
    EXPECT_EQ(now.size(), opened.size() + (c.openedOutside ? 1 : 0));
    if (c.openedOutside) {
      EXPECT_EQ(now.back(), c.url);
    }
  }
}

TEST_F(MessagesTab, BackFromAProductPageRepaintsTheThemeBarAndShowsTheTabBar) {
  storeMessages(kit::Json::array({message("新游", "2015-10-20 09:30", "products/7")}));
  openMessagesTab();
  replyProduct("7");
  ASSERT_TRUE(tapRow(0));
  const auto& bar = list->navigationController()->navigationBar();
  // The product page leaves the bar translucent and hides the tab bar. The checks after going back
  // show the list restoring both.
  EXPECT_TRUE(bar.isTranslucent());
  EXPECT_TRUE(tabs()->isHide());
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_FALSE(bar.isTranslucent());
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::rgb(60, 102, 183));
  EXPECT_FALSE(tabs()->isHide());
  // The list's view starts exactly at the bar's bottom edge, so no content sits under the now
  // opaque bar.
  EXPECT_EQ(list->view()->frame().y(), bar.frame().maxY());
}

TEST_F(MessagesTab, AMessageWithoutLinkOpensItsDetail) {
  kit::Json noUrl = message("无链接", "2015-10-20 09:30");
  // An absent url and an empty url both lead to the detail screen.
  storeMessages(kit::Json::array({noUrl, message("空链接", "2015-10-21 09:30", "")}));
  openMessagesTab();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tapRow(i));
    const auto detail = topScreen<MyMessageDetailViewController>();
    ASSERT_NE(detail, nullptr);
    // The detail receives the same record that the list holds at that index.
    EXPECT_EQ(detail->sourceDic(), list->arraySource()->at(static_cast<std::size_t>(i)));
    EXPECT_TRUE(kit::Application::shared()->openedUrls().empty());
    ASSERT_TRUE(driver().tap("navLeftButton"));
    settle();
    EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"MyMessageViewController"});
  }
}

// What a person does on the desktop: shop-push drops the message into the running app's spool.
class MessagesTabWithPushStandIn : public PushSpoolFixture<MyMessageFixture> {};

TEST_F(MessagesTabWithPushStandIn, AMessageDroppedIntoTheSpoolAppearsInTheListOnShow) {
  openMessagesTab();
  ASSERT_EQ(rows(), 0);
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, kit::DesktopPushClient::Door::ClientPayload,
                                           message("桌面推送", "2015-10-20 09:30").dump()));
  // Advancing the clock gives the app time to pick the dropped file up from the spool.
  advance(1.0);
  ASSERT_EQ(rows(), 1);
  EXPECT_TRUE(driver().shows("桌面推送"));
  EXPECT_TRUE(driver().shows("10-20 09:30"));
}

}  // namespace
}  // namespace shop::testing
