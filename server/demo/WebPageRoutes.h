#pragma once

#include <string>

#include "server/LoopbackServer.h"

namespace shop::server::demo {

// The web pages the app shows or opens in the browser: the help site ("/help" and its topics "/help/<name>"),
// the product's about page ("/about"), the maker's ("/maker") and the news page ("/news"). Plain HTML, the same for
// everyone.
class WebPageRoutes {
 public:
  static void install(LoopbackServer& server);

 private:
  static Reply helpTopic(const std::string& name);
};

}  // namespace shop::server::demo
