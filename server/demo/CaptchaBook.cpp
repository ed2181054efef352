/*
 * Stores one captcha answer per client id: draw replaces it and check tests it, dropping it once
 * it is stale or has been answered wrong too often.
 */
#include "server/demo/CaptchaBook.h"

#include "server/demo/RandomDigits.h"
#include "server/demo/RandomHex.h"

namespace shop::server::demo {

CaptchaBook::Drawn CaptchaBook::draw(std::string_view id, double now) {
  std::string key(id);
  // A known id keeps its key, so the client's cookie stays valid; the answer, time and wrong count
  // are reset.
  if (key.empty() || !entries_.contains(key)) key = randomHex(32);
  Entry& entry = entries_[key];
  entry = Entry{randomDigits(kDigits), now, 0};
  return {key, entry.answer};
}

bool CaptchaBook::check(std::string_view id, std::string_view typed, double now) {
  auto found = entries_.find(id);
  if (found == entries_.end()) return false;
  Entry& entry = found->second;
  // With a 600-second lifetime, an answer drawn at 1000 still checks at 1600 but not at 1601.
  // After five wrong answers even the right one fails, and the entry is erased.
  if (now - entry.drawnAt > kLifetime || entry.wrong >= kWrongAnswers) {
    entries_.erase(found);
    return false;
  }
  // A right answer leaves the entry in place, so a later form can send it again.
  if (typed == entry.answer) return true;
  ++entry.wrong;
  return false;
}

}  // namespace shop::server::demo
