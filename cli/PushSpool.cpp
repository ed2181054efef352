/*
 * Puts the push spool at "push" inside the container's temporary folder.
 */
#include "cli/PushSpool.h"

#include "platform/store/AppContainer.h"

namespace shop::cli {

std::filesystem::path PushSpool::folder(const kit::AppContainer& container) {
  return container.tmp() / "push";
}

}  // namespace shop::cli
