#pragma once

#include <memory>
#include <mutex>
#include <type_traits>

namespace kit {

// The one instance of a type that the process uses: the one installed, or else one made on first use (a Default,
// or what the caller's maker answers) and kept until another is installed. None without either.
template <typename Interface, typename Default = void>
class ProcessWide {
 public:
  static std::shared_ptr<Interface> get() {
    if constexpr (std::is_void_v<Default>) {
      return get([] { return std::shared_ptr<Interface>(); });
    } else {
      return get([] { return std::make_shared<Default>(); });
    }
  }

  template <typename Make>
  static std::shared_ptr<Interface> get(const Make& make) {
    std::lock_guard lock(mutex());
    if (!slot()) slot() = make();
    return slot();
  }

  static void set(std::shared_ptr<Interface> instance) {
    std::lock_guard lock(mutex());
    slot() = std::move(instance);
  }

 private:
  static std::mutex& mutex() {
    static std::mutex instanceMutex;
    return instanceMutex;
  }
  static std::shared_ptr<Interface>& slot() {
    static std::shared_ptr<Interface> instance;
    return instance;
  }
};

}  // namespace kit
