#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace kit {

// Interface files: each is a named builder that makes the file's top-level views, in order, with their outlets
// and actions connected (to the owner, when the file has one). Loading calls awakeFromNib on every view built.
class Nib {
 public:
  using Objects = std::vector<std::shared_ptr<View>>;
  // owner is what the loader passed (a pointer to the file's owner, usually), or empty.
  using Builder = std::function<Objects(const std::any& owner)>;

  // reuseIdentifier: the identifier the file gives its cell, if any.
  static void add(const std::string& name, Builder builder, std::string reuseIdentifier = {});
  static bool exists(const std::string& name);
  static std::string reuseIdentifier(const std::string& name);

  // The file's top-level views; none, and a log line, for an unknown name.
  static Objects load(const std::string& name, const std::any& owner = {});
  // The first top-level view as T, or none.
  template <class T>
  static std::shared_ptr<T> loadFirst(const std::string& name, const std::any& owner = {}) {
    auto objects = load(name, owner);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
  }
};

}  // namespace kit
