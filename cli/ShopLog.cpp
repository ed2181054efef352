/*
 * Sends log lines to two places. Warnings and errors go to the problems stream with a "shop: "
 * prefix. Every line, tagged with its level name, goes to an optional file opened for appending
 * and guarded by a mutex.
 */
#include "cli/ShopLog.h"

#include <fstream>
#include <mutex>
#include <stdexcept>

namespace shop::cli {

namespace {
std::string_view levelName(kit::Log::Level level) {
  static constexpr std::string_view kNames[] = {"debug", "info", "warning", "error"};
  // Indexes by the level's integer value, so the levels must run debug, info, warning, error from
  // 0.
  return kNames[static_cast<int>(level)];
}
}  // namespace

// The log is written from the run loop's threads too.
struct ShopLog::File {
  std::mutex mutex;
  std::ofstream stream;
};

ShopLog::ShopLog(std::ostream& problems, const std::optional<std::filesystem::path>& file) : problems_(problems) {
  if (!file) return;
  file_ = std::make_shared<File>();
  file_->stream.open(*file, std::ios::app);
  if (!file_->stream) throw std::runtime_error("cannot write the log " + file->string());
}

void ShopLog::install() const {
  // The sink holds a copy of this ShopLog that shares file_ through the shared_ptr, so a temporary
  // ShopLog can be installed and then destroyed.
  kit::Log::setSink([log = *this](kit::Log::Level level, std::string_view line) { log.write(level, line); });
}

void ShopLog::write(kit::Log::Level level, std::string_view line) const {
  if (level >= kit::Log::Level::Warning) problems_ << "shop: " << line << "\n";
  if (!file_) return;
  std::lock_guard lock(file_->mutex);
  // std::endl flushes each line, so the file is current after every write.
  file_->stream << "[" << levelName(level) << "] " << line << std::endl;
}

}  // namespace shop::cli
