/*
 * Compiles the pattern with ICU on each call and reports whether it matches the entire text. An
 * ICU error at compile or match time gives false.
 */
#include "services/WholeTextMatch.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace shop {

bool wholeTextMatches(std::string_view pattern, std::string_view text) {
  const icu::UnicodeString regex = icu::UnicodeString::fromUTF8(pattern);
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);  // the matcher keeps a reference to it
  UErrorCode status = U_ZERO_ERROR;
  icu::RegexMatcher matcher(regex, input, 0, status);
  if (U_FAILURE(status)) return false;
  const bool matched = matcher.matches(status);
  return U_SUCCESS(status) && matched;
}

}  // namespace shop
