#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace shop::server::demo {

// The links the demo's mails carry: each a random token standing for one action on one account, good for a day
// and for one use.
class MailLinks {
 public:
  enum class Action { Confirm, Unlock, ResetPassword };
  static constexpr double kLifetime = 24 * 3600;  // seconds

  struct Link {
    std::int64_t accountId = 0;
    Action action = Action::Confirm;
    double sentAt = 0;
  };

  // The new link's token.
  std::string issue(std::int64_t accountId, Action action, double now);
  // The fresh link of that action behind the token, left in place.
  std::optional<Link> find(std::string_view token, Action action, double now) const;
  void use(std::string_view token);

 private:
  std::map<std::string, Link, std::less<>> links_;
};

}  // namespace shop::server::demo
