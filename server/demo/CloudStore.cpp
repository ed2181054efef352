/*
 * Pairs issued upload forms with uploads. issueForm stores a fresh token per account, replacing
 * any earlier one. store accepts a JPEG only when the named account's current token matches, and
 * each accepted picture replaces that account's previous one.
 */
#include "server/demo/CloudStore.h"

#include <algorithm>

#include "server/demo/RandomHex.h"
#include "server/demo/RequestValues.h"

namespace shop::server::demo {

namespace {
bool isJpeg(std::string_view bytes) {
  // Needs more than three bytes, starting with the three leading bytes of a JPEG file.
  return bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}
}  // namespace

kit::Json CloudStore::issueForm(std::int64_t accountId, std::int64_t unixTime) {
  const auto& token = forms_[accountId] = randomHex(32);
  return {{"token", token},
          {"x:account_id", std::to_string(accountId)},
          {"x:timestamp", std::to_string(unixTime)},
          {"x:dovrin_token", randomHex(16)},
          {"x:bucket_name", "avatars"}};
}

std::optional<std::string> CloudStore::store(std::string_view token, std::string_view accountId, std::string jpeg) {
  const auto account = request_values::id(accountId);
  if (!account) return std::nullopt;
  const auto form = forms_.find(*account);
  // The token is not consumed, so it stays valid for later uploads until the next form is issued.
  if (form == forms_.end() || form->second != token || !isJpeg(jpeg)) return std::nullopt;
  auto& picture = pictures_[*account];
  // The counter is shared by all accounts. If account 42 makes the first upload since start, it
  // gets "42-1" and the path "/uploads/42-1.jpg".
  picture = {std::to_string(*account) + "-" + std::to_string(++uploads_), std::move(jpeg)};
  return "/uploads/" + picture.name + ".jpg";
}

const std::string* CloudStore::picture(std::string_view name) const {
  // The search by name scans every account's latest picture, so a replaced picture's name is no
  // longer found.
  const auto found = std::ranges::find(pictures_, name, [](const auto& entry) { return entry.second.name; });
  return found == pictures_.end() ? nullptr : &found->second.jpeg;
}

}  // namespace shop::server::demo
