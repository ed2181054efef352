/*
 * Counts calendar-day differences with an ICU Gregorian calendar in the clock's time zone, and
 * answers 0 whenever ICU reports an error.
 */
#include "services/DateTools.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/core/Clock.h"

namespace shop::date_tools {

std::int64_t getDaysToDate(std::int64_t fromDate, std::int64_t toDate) {
  constexpr double kMillisPerSecond = 1000.0;
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(kit::Clock::current()->timeZone())), status);
  if (U_FAILURE(status)) return 0;
  calendar.setFirstDayOfWeek(UCAL_SUNDAY);
  calendar.setMinimalDaysInFirstWeek(1);
  // Seconds become ICU's milliseconds: 86400 becomes 86,400,000.
  calendar.setTime(static_cast<UDate>(fromDate) * kMillisPerSecond, status);
  // Counts how many whole days can be added to fromDate without passing toDate, so 23:00 to 22:00
  // the next day gives 0.
  const std::int32_t days = calendar.fieldDifference(static_cast<UDate>(toDate) * kMillisPerSecond, UCAL_DATE, status);
  return U_SUCCESS(status) ? days : 0;
}

}  // namespace shop::date_tools
