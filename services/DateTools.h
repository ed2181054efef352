#pragma once

#include <cstdint>

namespace shop::date_tools {

// Whole calendar days from one date to another (Unix seconds), negative when the second lies before, counted
// in the device's time zone.
std::int64_t getDaysToDate(std::int64_t fromDate, std::int64_t toDate);

}  // namespace shop::date_tools
