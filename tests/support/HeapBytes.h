#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SHOP_HEAP_BYTES_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SHOP_HEAP_BYTES_FROM_SANITIZER 1
#endif
#endif

#ifdef SHOP_HEAP_BYTES_FROM_SANITIZER
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC ships the sanitizer runtimes without their interface headers.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

namespace shop::testing {

// The bytes the process holds allocated on its heap now. A sanitizer's allocator answers for itself (glibc's
// figures stay at nought under it); otherwise glibc counts, large blocks apart as it maps them on their own.
inline std::size_t heapBytesInUse() {
#ifdef SHOP_HEAP_BYTES_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace shop::testing
