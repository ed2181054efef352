#pragma once

#include <filesystem>
#include <memory>

namespace kit {

// The app's own folders, as the phone laid them out, under one root (created 0700).
class AppContainer {
 public:
  explicit AppContainer(std::filesystem::path root);

  // The process's container; tests and the shop program install their own.
  static std::shared_ptr<AppContainer> current();
  static void setCurrent(std::shared_ptr<AppContainer> container);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path documents() const;    // Documents
  std::filesystem::path library() const;      // Library
  std::filesystem::path preferences() const;  // Library/Preferences
  std::filesystem::path caches() const;       // Library/Caches
  std::filesystem::path tmp() const;          // tmp

 private:
  std::filesystem::path root_;
};

}  // namespace kit
