#pragma once

#include <string>

namespace kit {

// A part of the platform built as a shared module of its own and opened on first use, so that the libraries it
// needs cost a program that never uses it nothing at start. The module is looked for beside the running program,
// then in the build's module folder (for the tests); once open it stays open.
class LoadableModule {
 public:
  // The module's object made by its exported factory `Interface* factory()`; null, with a log line, when the
  // module or its factory cannot be found.
  template <typename Interface>
  static Interface* create(const std::string& fileName, const char* factory) {
    using Factory = Interface* (*)();
    auto made = reinterpret_cast<Factory>(function(fileName, factory));
    return made ? made() : nullptr;
  }

  // The address of the exported function `name` in the module; null, with a log line, when there is none.
  static void* function(const std::string& fileName, const char* name);
};

}  // namespace kit
