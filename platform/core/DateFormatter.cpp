/*
 * Formats one date per call: it builds an ICU SimpleDateFormat from the pattern and gives it a
 * Gregorian calendar in the current clock's time zone, so a zone changed with setTimeZone applies
 * from the next call.
 */
#include "platform/core/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/core/Clock.h"

namespace kit {

std::string DateFormatter::stringFromDate(std::int64_t unixSeconds) const {
  constexpr double kMillisPerSecond = 1000.0;
  UErrorCode status = U_ZERO_ERROR;
  // The en_US_POSIX locale keeps digits and names fixed whatever language the device uses.
  const icu::Locale posix("en_US_POSIX");
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(dateFormat_), posix, status);
  if (U_FAILURE(status)) return {};
  format.adoptCalendar(new icu::GregorianCalendar(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(Clock::current()->timeZone())), posix, status));
  if (U_FAILURE(status)) return {};
  icu::UnicodeString text;
  // ICU dates are milliseconds, so 1 second becomes 1000.0.
  format.format(static_cast<UDate>(unixSeconds) * kMillisPerSecond, text);
  std::string utf8;
  return text.toUTF8String(utf8);
}

}  // namespace kit
