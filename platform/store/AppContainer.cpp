/*
 * Lays out the app's folder tree under one root and keeps one container for the process, made from
 * the environment on first use when none was installed. The constructor makes each folder in the
 * listed order, parent before child, so Library exists before Preferences and Caches.
 */
#include "platform/store/AppContainer.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ProcessWide.h"

namespace kit {

namespace {

using Installed = ProcessWide<AppContainer>;

std::filesystem::path absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // An unset or relative variable counts as unset, so a relative value never roots the store in
  // the working directory.
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::filesystem::path defaultRoot() {
  if (auto data = absoluteVariable("XDG_DATA_HOME"); !data.empty()) return data / "shop";
  std::filesystem::path home = absoluteVariable("HOME");
  // With no usable HOME, the password entry's home is used; if that fails too, the root becomes
  // the relative .local/share/shop.
  if (home.empty()) {
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr) home = user->pw_dir;
  }
  return home / ".local" / "share" / "shop";
}

// Folders the app makes are owner-only; ones that already exist are left as they are.
void makeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // create_directory returns false for a folder that already exists, so only folders made here get
  // their mode changed.
  if (std::filesystem::create_directory(folder, error)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  }
  if (error) Log::warning("cannot create the folder " + folder.string() + ": " + error.message());
}

}  // namespace

AppContainer::AppContainer(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code error;
  // The error is ignored here; a missing parent shows up as warnings when the folders below cannot
  // be created.
  std::filesystem::create_directories(root_.parent_path(), error);
  for (const auto& folder : {root_, documents(), library(), preferences(), caches(), tmp()}) {
    makeOwnerOnlyFolder(folder);
  }
}

std::shared_ptr<AppContainer> AppContainer::current() {
  return Installed::get([] { return std::make_shared<AppContainer>(defaultRoot()); });
}

void AppContainer::setCurrent(std::shared_ptr<AppContainer> container) {
  Installed::set(std::move(container));
}

std::filesystem::path AppContainer::documents() const {
  return root_ / "Documents";
}
std::filesystem::path AppContainer::library() const {
  return root_ / "Library";
}
std::filesystem::path AppContainer::preferences() const {
  return library() / "Preferences";
}
std::filesystem::path AppContainer::caches() const {
  return library() / "Caches";
}
std::filesystem::path AppContainer::tmp() const {
  return root_ / "tmp";
}

}  // namespace kit
