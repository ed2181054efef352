/*
 * Changes what a watch waits for, and ends it by dropping its action.
 */
#include "platform/core/SocketWatch.h"

namespace kit {

void SocketWatch::setInterest(bool read, bool write) {
  read_ = read;
  write_ = write;
}

void SocketWatch::cancel() {
  valid_ = false;
  action_ = nullptr;
}

}  // namespace kit
