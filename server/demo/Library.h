#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace shop::server::demo {

// The products each account owns, in the order it got them.
class Library {
 public:
  bool owns(std::int64_t accountId, std::int64_t productId) const;
  void grant(std::int64_t accountId, std::int64_t productId);
  const std::vector<std::int64_t>& of(std::int64_t accountId) const;

 private:
  std::map<std::int64_t, std::vector<std::int64_t>> owned_;
};

}  // namespace shop::server::demo
