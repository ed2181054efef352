#include "services/gameIdFromProductUrl.h"

#include <ranges>
#include <vector>

#include "services/StringTools.h"

namespace shop {

std::optional<std::string> gameIdFromProductUrl(std::string_view url) {
  std::vector<std::string_view> parts;
  for (auto part : std::views::split(url, '/')) parts.emplace_back(part.begin(), part.end());
  if (parts.size() < 2 || !string_tools::isInt(parts.back()) || parts[parts.size() - 2] != "products") {
    return std::nullopt;
  }
  return std::string(parts.back());
}

}  // namespace shop
