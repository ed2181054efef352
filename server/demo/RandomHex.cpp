/*
 * Picks count hex digits, each from a fresh random_device draw of 0 to 15 that indexes the
 * sixteen-character table; a count of zero gives "".
 */
#include "server/demo/RandomHex.h"

#include <random>

namespace shop::server::demo {

std::string randomHex(std::size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (std::size_t i = 0; i < digits; ++i) text += kDigits[digit(source)];
  return text;
}

}  // namespace shop::server::demo
