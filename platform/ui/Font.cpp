/*
 * Formats a font as its weight word and its size, printed with %g so that 14.0 shows as 14.
 */
#include "platform/ui/Font.h"

#include <cstdio>

namespace kit {

std::string Font::text() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s %g", bold ? "bold" : "system", size);
  return buffer;
}

}  // namespace kit
