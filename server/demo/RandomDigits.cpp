/*
 * Draws each of the count digits separately from a fresh random_device; a count of 0 gives an
 * empty string.
 */
#include "server/demo/RandomDigits.h"

#include <random>

namespace shop::server::demo {

std::string randomDigits(std::size_t count) {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + digit(source));
  return text;
}

}  // namespace shop::server::demo
