#include "platform/device/WeChatHandBack.h"

#include "platform/device/Application.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <string_view>

namespace kit {

namespace {
constexpr std::string_view kPrefix = "wechat-handback://";

// One table serves both directions: url looks a name up with at, and parse scans every entry for a
// match.
const std::map<WeChatAnswer::Kind, std::string_view>& kindNames() {
  static const std::map<WeChatAnswer::Kind, std::string_view> names = {{WeChatAnswer::Kind::Payment, "pay"},
                                                                       {WeChatAnswer::Kind::SharedMessage, "share"},
                                                                       {WeChatAnswer::Kind::Other, "other"}};
  return names;
}

std::string percentEncoded(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    // Only the unreserved characters pass; every other byte, spaces included, becomes %XX in
    // upper-case hex, so "a b" gives "a%20b".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kDigits[c >> 4];
      encoded += kDigits[c & 0x0f];
    }
  }
  return encoded;
}

std::string percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned value = 0;
    // i + 2 < size ensures both digits exist; a '%' without two hex digits after it, as in "%4" or
    // "%4G", is kept as a literal character.
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
      decoded += static_cast<char>(value);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::map<std::string, std::string> queryOf(std::string_view query) {
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    // A pair without '=' is dropped, a repeated name keeps its last value, and only values are
    // decoded, not names.
    const auto end = std::min(query.find('&'), query.size());
    const auto pair = query.substr(0, end);
    const auto equals = pair.find('=');
    if (equals != std::string_view::npos)
      values[std::string(pair.substr(0, equals))] = percentDecoded(pair.substr(equals + 1));
    // min keeps the last pair, which has no '&' after it, from stepping past the end.
    query.remove_prefix(std::min(end + 1, query.size()));
  }
  return values;
}
}  // namespace

std::string WeChatHandBack::url(const WeChatAnswer& answer) {
  return std::string(kPrefix) + std::string(kindNames().at(answer.kind)) +
         "?errCode=" + std::to_string(answer.errorCode) + "&errStr=" + percentEncoded(answer.errorText);
}

std::optional<WeChatAnswer> WeChatHandBack::parse(const std::string& url) {
  std::string_view rest(url);
  if (!rest.starts_with(kPrefix)) return std::nullopt;
  rest.remove_prefix(kPrefix.size());
  const auto question = std::min(rest.find('?'), rest.size());
  WeChatAnswer answer;
  // The text before '?' must equal a name exactly; anything else leaves the kind as Other.
  for (const auto& [kind, name] : kindNames()) {
    if (rest.substr(0, question) == name) answer.kind = kind;
  }
  auto query = queryOf(rest.substr(std::min(question + 1, rest.size())));
  // operator[] yields an empty string when errCode is absent. from_chars on an empty range leaves
  // ptr at the end, so the empty check is what refuses it. A leading '-' parses, so "-2" gives
  // kCancelled, while "12abc" is refused.
  const auto& code = query["errCode"];
  if (std::from_chars(code.data(), code.data() + code.size(), answer.errorCode).ptr != code.data() + code.size() ||
      code.empty()) {
    return std::nullopt;
  }
  // A missing errStr gives empty text, not a failure.
  answer.errorText = query["errStr"];
  return answer;
}

void WeChatHandBack::leaveForWeChat() {
  if (auto application = Application::shared()) application->hub().enterBackground();
}

void WeChatHandBack::handBack(const WeChatAnswer& answer) {
  if (auto application = Application::shared()) application->hub().openUrl(url(answer), kSourceApplication);
}

void WeChatHandBack::returnByHand() {
  if (auto application = Application::shared()) application->hub().enterForeground();
}

}  // namespace kit
