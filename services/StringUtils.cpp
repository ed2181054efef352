/*
 * Small text helpers over ICU and the platform's text measurer: an address check that returns the
 * text unchanged or none, a substring test that is case-insensitive unless told otherwise, and a
 * text size clamped to a box.
 */
#include "services/StringUtils.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

#include "platform/ui/TextMeasure.h"

namespace shop::string_utils {

namespace {

// The characters an address holds as they are (RFC 3986's unreserved and reserved ones); any other must come
// percent-encoded.
bool allowedInAddress(char c) {
  static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || kMarks.find(c) != std::string_view::npos;
}

bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

icu::UnicodeString folded(std::string_view text) {
  auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.foldCase();
  return unicode;
}

}  // namespace

std::optional<std::string> url(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // A percent needs two hex digits after it: "a%2" fails because i+2 reaches the end, while
      // "%41" passes and its digits are skipped.
      if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return std::nullopt;
      i += 2;
    } else if (!allowedInAddress(text[i])) {
      // Nothing is encoded here, so "a b" yields none rather than "a%20b".
      return std::nullopt;
    }
  }
  return std::string(text);
}

bool containsString(std::string_view text, std::string_view other) {
  return containsString(text, other, SearchOptions::CaseInsensitive);
}

bool containsString(std::string_view text, std::string_view other, SearchOptions options) {
  // An empty needle never matches, in either mode.
  if (other.empty()) return false;
  if (options == SearchOptions::None) return text.find(other) != std::string_view::npos;
  // Both sides are case-folded, so "Shop" contains "SHO".
  return folded(text).indexOf(folded(other)) >= 0;
}

kit::Size tti_sizeWithFont(std::string_view text, const kit::Font& font, kit::Size constrainedToSize) {
  const kit::Size size = kit::TextMeasure::boundingSize(text, font, constrainedToSize.width);
  // Only the height is clamped to the box; the width is whatever boundingSize returned for the
  // width limit.
  return {size.width, std::min(size.height, constrainedToSize.height)};
}

}  // namespace shop::string_utils
