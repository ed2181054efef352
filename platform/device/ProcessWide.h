#pragma once

#include <memory>
#include <mutex>
#include <type_traits>

namespace kit {

// The one instance of a type that the process uses: a Default made on first use unless one was installed
// (none without a Default).
template <typename Interface, typename Default = void>
class ProcessWide {
 public:
  static std::shared_ptr<Interface> get() {
    std::lock_guard lock(mutex());
    if constexpr (!std::is_void_v<Default>) {
      if (!slot()) slot() = std::make_shared<Default>();
    }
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
