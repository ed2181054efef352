#pragma once

#include <string>

namespace kit {

// The system font at a size in points, plain or bold.
struct Font {
  double size = 17;
  bool bold = false;

  static Font system(double size) { return {size, false}; }
  static Font boldSystem(double size) { return {size, true}; }

  // "system 14" or "bold 16", for dumps.
  std::string text() const;

  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace kit
