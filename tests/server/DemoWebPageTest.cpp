/*
 * Checks that the static web pages (help, about, maker and news) come back as UTF-8 HTML
 * containing their expected headings. Every help topic is linked from the help start page and
 * served, and an unknown topic answers 404 with a link back to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

using ::testing::HasSubstr;

class DemoWebPage : public DemoShopFixture {};

TEST_F(DemoWebPage, ServesTheHelpSiteTheAboutPagesAndTheNewsPageAsHtml) {
  struct Case {
    std::string path;
    std::string text;
  };
  for (const auto& c :
       {Case{"/help", "帮助与反馈"}, Case{"/help/buying", "如何购买游戏"}, Case{"/help/feedback", "意见反馈"},
        Case{"/about", "柘禾游戏"}, Case{"/maker", "澄泓联创"}, Case{"/news", "资讯公告"}}) {
    auto result = get(c.path);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, 200) << c.path;
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_THAT(result->body, HasSubstr(c.text)) << c.path;
  }
}

TEST_F(DemoWebPage, TheHelpStartPageLinksEveryTopic) {
  auto index = get("/help");
  ASSERT_TRUE(index);
  // Each topic must be both linked from the start page and answer 200 on its own, so a page
  // missing from either side fails.
  for (const std::string topic : {"buying", "account", "orders", "feedback"}) {
    EXPECT_THAT(index->body, HasSubstr("href=\"/help/" + topic + "\""));
    auto page = get("/help/" + topic);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200) << topic;
  }
}

TEST_F(DemoWebPage, AnUnknownHelpTopicIsNotFound) {
  auto result = get("/help/nothing");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  // The not-found page still links back to the help start page.
  EXPECT_THAT(result->body, HasSubstr("href=\"/help\""));
}

}  // namespace
}  // namespace shop::server::demo::testing
