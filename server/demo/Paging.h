#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace shop::server::demo {

inline constexpr std::size_t kPageSize = 10;

// The items of page `page` (from 1); empty past the end.
template <typename T>
std::vector<T> pageOf(const std::vector<T>& items, int page, std::size_t size = kPageSize) {
  auto start = std::min(items.size(), static_cast<std::size_t>(page - 1) * size);
  auto end = std::min(items.size(), start + size);
  return std::vector<T>(items.begin() + static_cast<std::ptrdiff_t>(start),
                        items.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace shop::server::demo
