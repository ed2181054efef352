#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// The platform log. Never pass it a password, token, cookie or parameter dictionary.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void write(Level level, std::string_view message);
  static void debug(std::string_view message) { write(Level::Debug, message); }
  static void info(std::string_view message) { write(Level::Info, message); }
  static void warning(std::string_view message) { write(Level::Warning, message); }
  static void error(std::string_view message) { write(Level::Error, message); }

  // Replaces the sink (standard error by default); an empty sink restores the default. Returns the old one.
  static Sink setSink(Sink sink);
};

}  // namespace kit
