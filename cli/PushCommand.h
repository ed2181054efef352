#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace shop::cli {

// The shop-push program: drops a push message into the spool folder of the app running over a data folder (the
// shop program's --data, by default the user's), as the push service would deliver it.
class PushCommand {
 public:
  static constexpr const char* kUsage =
      "usage: shop-push [--data DIR] [--door client|remote|silent] PAYLOAD\n"
      "  PAYLOAD: {\"title\": ..., \"content\": ..., \"date\": ..., \"url\": ...}\n";

  // The exit status: 0 when the message waits in the spool, 1 when it cannot be sent, 2 for a line it cannot
  // take. What happened goes to out, what went wrong to err.
  static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace shop::cli
