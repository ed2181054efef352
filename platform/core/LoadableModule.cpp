/*
 * Opens a module by trying each candidate folder in turn and looks up one exported symbol in it.
 */
#include "platform/core/LoadableModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace kit {

namespace {

// The running program's folder comes first, then the build's module folder; when /proc/self/exe
// cannot be read, only the build's folder is tried.
std::vector<std::filesystem::path> moduleFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) folders.push_back(program.parent_path());
  folders.emplace_back(SHOP_MODULE_DIR);
  return folders;
}

void* openModule(const std::string& fileName) {
  std::string failure = "not found";
  for (const auto& folder : moduleFolders()) {
    const auto path = folder / fileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) continue;
    // RTLD_NOW resolves every symbol at open, so a missing library fails here instead of at a
    // later call.
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    // Only the last folder's loader error is kept; "not found" stays when no folder has the file.
    failure = dlerror();
  }
  Log::warning("the module " + fileName + " cannot be opened: " + failure);
  return nullptr;
}

}  // namespace

// Each call opens the module again; dlopen returns the handle already loaded, and nothing closes
// it.
void* LoadableModule::function(const std::string& fileName, const char* name) {
  void* handle = openModule(fileName);
  if (!handle) return nullptr;
  if (void* found = dlsym(handle, name)) return found;
  Log::warning("the module " + fileName + " has no " + name);
  return nullptr;
}

}  // namespace kit
