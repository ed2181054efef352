#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/core/Log.h"

namespace shop::cli {

// Where the shop program's log goes. The console shows the app, so of the log it shows only what went wrong; a
// log file (--log FILE) takes every line, the app's own notes included, marked with its level.
class ShopLog {
 public:
  // Appends to the file when one is given; throws std::runtime_error when it cannot be opened for writing.
  ShopLog(std::ostream& problems, const std::optional<std::filesystem::path>& file);

  // Makes this the platform log's sink.
  void install() const;
  void write(kit::Log::Level level, std::string_view line) const;

 private:
  struct File;

  std::ostream& problems_;
  std::shared_ptr<File> file_;
};

}  // namespace shop::cli
