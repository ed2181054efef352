/*
 * Compares the clock with the release date: at 1000 seconds a release_date of "2000" is pre-sale
 * and "1000" is not.
 */
#include "services/isPreSale.h"

#include "platform/core/Clock.h"
#include "platform/core/Text.h"

namespace shop {

bool isPreSale(const std::optional<std::string>& releaseDate) {
  return kit::Clock::current()->unixSeconds() < kit::text::integerValue(releaseDate.value_or(""));
}

}  // namespace shop
