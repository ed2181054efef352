/*
 * Serves fixed HTML pages. webPage wraps a title and body in one page, helpIndex links each topic
 * of kTopics, and helpTopic looks up a topic by the path tail.
 */
#include "server/demo/WebPageRoutes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace shop::server::demo {
namespace {

struct Topic {
  std::string_view name;
  std::string_view title;
  std::string_view body;
};

// Each name is the path tail under /help/ that helpTopic matches and helpIndex links to.
constexpr std::array<Topic, 4> kTopics = {{
    {"buying", "如何购买游戏",
     "在商品页点“立即购买”或加入购物车后结算，确认订单时可以输入优惠码，然后用微信支付。支付成功后，游戏会出现在"
     "“我的游戏”里。"},
    {"account", "账号与安全",
     "可以用手机号或邮箱注册。忘记密码时，在登录页点“忘记密码”，按手机或邮箱找回；账号被锁定时也可以这样解锁。"},
    {"orders", "订单与优惠券", "“我的订单”里可以查看全部、待付款和已完成的订单，待付款的订单可以继续支付或取消。"},
    {"feedback", "意见反馈", "有任何问题或建议，请发邮件到 support@example.com，我们会尽快回复。"},
}};

Reply webPage(std::string_view title, const std::string& body, int status = 200) {
  // The title appears in both the <title> and the <h1>; the body is inserted as given.
  return Reply::text("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
                         "</title></head><body><h1>" + std::string(title) + "</h1>" + body + "</body></html>",
                     "text/html; charset=utf-8", status);
}

std::string helpIndex() {
  std::string list = "<ul>";
  for (const auto& topic : kTopics) {
    list += "<li><a href=\"/help/" + std::string(topic.name) + "\">" + std::string(topic.title) + "</a></li>";
  }
  return list + "</ul>";
}

}  // namespace

void WebPageRoutes::install(LoopbackServer& server) {
  // These pages are built once, here at install, and every request gets the same Reply.
  server.on("GET", "/help")
      .reply(webPage("帮助与反馈", "<p>欢迎使用柘禾游戏。请选择你想了解的问题：</p>" + helpIndex()));
  server.onPattern("GET", "/help/*").handleMatch([](const auto&, const auto& captures) {
    return helpTopic(captures.at(0));
  });
  server.on("GET", "/about")
      .reply(webPage("柘禾游戏", "<p>柘禾游戏是一家销售 Windows、Mac 和 Linux 正版电脑游戏的网上商店。</p>"));
  server.on("GET", "/maker").reply(webPage("澄泓联创", "<p>澄泓联创开发并运营柘禾游戏。</p>"));
  server.on("GET", "/news")
      .reply(webPage("资讯公告", "<p>柘禾游戏新版上线：商品页可以直接分享给微信好友、朋友圈和新浪微博。</p>"));
}

Reply WebPageRoutes::helpTopic(const std::string& name) {
  const auto* found = std::ranges::find(kTopics, name, &Topic::name);
  // An unknown name gets a 404 page that links back to the help index.
  if (found == kTopics.end()) return webPage("找不到页面", "<p><a href=\"/help\">返回帮助</a></p>", 404);
  return webPage(found->title, "<p>" + std::string(found->body) + "</p><p><a href=\"/help\">返回帮助</a></p>");
}

}  // namespace shop::server::demo
