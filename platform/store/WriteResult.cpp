/*
 * Turns a system error number into a failure carrying its message.
 */
#include "platform/store/WriteResult.h"

#include <cstring>

namespace kit {

WriteResult WriteResult::failedWith(int error) {
  return failed(std::strerror(error));
}

}  // namespace kit
