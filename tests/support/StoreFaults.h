#pragma once

#include <cerrno>
#include <vector>

#include "tests/support/FailingOpens.h"

namespace shop::testing {

// The ways a store's write fails under pressure, as FailingOpens makes them fail: the disk is full when the new file
// is made, or no descriptor is free for it, or none for the store's own open before it.
struct StoreFault {
  const char* name;
  FailingOpens::Of of;
  int error;
};

inline const std::vector<StoreFault> kStoreFaults = {
    {"a full disk", FailingOpens::Of::Writing, ENOSPC},
    {"no descriptor for the write", FailingOpens::Of::Writing, EMFILE},
    {"no descriptor for the store's own open", FailingOpens::Of::Reading, EMFILE},
};

}  // namespace shop::testing
