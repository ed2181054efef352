/*
 * Maps random tokens to an account, an action and a send time. find checks the action and the age
 * without spending the token; use removes it.
 */
#include "server/demo/MailLinks.h"

#include "server/demo/RandomHex.h"

namespace shop::server::demo {

std::string MailLinks::issue(std::int64_t accountId, Action action, double now) {
  auto token = randomHex(32);
  // insert_or_assign replaces any earlier entry should a new token equal an existing one.
  links_.insert_or_assign(token, Link{accountId, action, now});
  return token;
}

std::optional<MailLinks::Link> MailLinks::find(std::string_view token, Action action, double now) const {
  auto found = links_.find(token);
  // A link sent at 1000 is found while now is at most 1000 + 86400. A token of another action is
  // treated as absent.
  if (found == links_.end() || found->second.action != action || now - found->second.sentAt > kLifetime) {
    return std::nullopt;
  }
  return found->second;
}

void MailLinks::use(std::string_view token) {
  if (auto found = links_.find(token); found != links_.end()) links_.erase(found);
}

}  // namespace shop::server::demo
