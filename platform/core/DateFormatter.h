#pragma once

#include <cstdint>
#include <string>

namespace kit {

// Writes dates (Unix seconds) with a date pattern such as "yyyy-MM-dd", in the Gregorian calendar and the
// device's time zone (the current clock's), with ASCII digits whatever the language.
class DateFormatter {
 public:
  explicit DateFormatter(std::string dateFormat) : dateFormat_(std::move(dateFormat)) {}

  const std::string& dateFormat() const { return dateFormat_; }
  // The empty text when the pattern cannot be used.
  std::string stringFromDate(std::int64_t unixSeconds) const;

 private:
  std::string dateFormat_;
};

}  // namespace kit
