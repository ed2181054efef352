/*
 * Keeps a process-wide table of named builders, one per interface file. add registers or replaces
 * an entry. load runs its builder with the owner, fills in the file's reuse identifier on cells
 * that lack one, and wakes every view built.
 */
#include "platform/ui/Nib.h"

#include "platform/ui/ReusableCell.h"

#include <map>

#include "platform/core/Log.h"

namespace kit {
namespace {

struct Entry {
  Nib::Builder builder;
  std::string reuseIdentifier;
};

std::map<std::string, Entry>& registry() {
  // A function-local static is constructed on first use, so files can be added during static
  // initialisation.
  static std::map<std::string, Entry> files;
  return files;
}

}  // namespace

void Nib::add(const std::string& name, Builder builder, std::string reuseIdentifier) {
  // Adding an existing name replaces its builder and identifier.
  registry()[name] = {std::move(builder), std::move(reuseIdentifier)};
}

bool Nib::exists(const std::string& name) {
  return registry().contains(name);
}

std::string Nib::reuseIdentifier(const std::string& name) {
  auto found = registry().find(name);
  return found == registry().end() ? std::string() : found->second.reuseIdentifier;
}

Nib::Objects Nib::load(const std::string& name, const std::any& owner) {
  auto found = registry().find(name);
  if (found == registry().end()) {
    Log::error("no interface file named \"" + name + "\"");
    return {};
  }
  // The builder is copied, so it stays alive while running even if it replaces its own entry.
  auto builder = found->second.builder;
  Objects objects = builder(owner);
  for (const auto& object : objects) {
    if (!object) continue;
    auto cell = std::dynamic_pointer_cast<ReusableCell>(object);
    // A cell's own identifier wins. The file's identifier only fills an empty one, and it is set
    // before awakeFromNib so the cell can read it.
    if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(found->second.reuseIdentifier);
    object->visit([](View& view) { view.awakeFromNib(); });
  }
  return objects;
}

}  // namespace kit
