/*
 * Keeps one entry per purpose and number. issue replaces the entry, check judges a typed code
 * against it, and use spends it.
 */
#include "server/demo/SmsCodeBook.h"

#include "server/demo/RandomDigits.h"

namespace shop::server::demo {

std::optional<std::string> SmsCodeBook::issue(Purpose purpose, std::string_view phoneNumber, double now) {
  // operator[] adds an empty entry on first use; an empty code means nothing was sent yet, so
  // issue succeeds.
  Entry& entry = entries_[{purpose, std::string(phoneNumber)}];
  // Sent at 100 and asked again at 150 gives none; at 160 a new code replaces it and resets wrong
  // and used.
  if (!entry.code.empty() && now - entry.sentAt < kInterval) return std::nullopt;
  entry = Entry{randomDigits(kDigits), now};
  return entry.code;
}

bool SmsCodeBook::check(Purpose purpose, std::string_view phoneNumber, std::string_view code, double now) {
  auto found = entries_.find({purpose, std::string(phoneNumber)});
  if (found == entries_.end()) return false;
  Entry& entry = found->second;
  // Expiry uses >, so at exactly sentAt + 600 a code still passes.
  if (entry.used || entry.wrong >= kWrongAnswers || now - entry.sentAt > kLifetime) return false;
  if (code == entry.code) return true;
  ++entry.wrong;
  return false;
}

void SmsCodeBook::use(Purpose purpose, std::string_view phoneNumber) {
  auto found = entries_.find({purpose, std::string(phoneNumber)});
  if (found != entries_.end()) found->second.used = true;
}

}  // namespace shop::server::demo
