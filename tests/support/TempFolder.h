/*
 * Makes a uniquely named folder under the system temporary directory when constructed, throwing
 * std::system_error with the pattern if mkdtemp fails, and removes it with all its contents when
 * destroyed. Copying is deleted, so only one owner removes it.
 */
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace shop::testing {

// A fresh folder per test, its name starting with the prefix, removed with everything in it afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "shop-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // Owner access is restored first, so a folder a test locked can still be removed. Errors are
    // ignored, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace shop::testing
