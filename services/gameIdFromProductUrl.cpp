#include "services/gameIdFromProductUrl.h"

#include <vector>

#include "services/StringTools.h"

namespace shop {

std::optional<std::string> gameIdFromProductUrl(std::string_view url) {
  // Split by hand: the fuzz build's clang cannot compile std::views::split over a string_view.
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t slash = url.find('/', start);
    parts.push_back(url.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() < 2 || !string_tools::isInt(parts.back()) || parts[parts.size() - 2] != "products") {
    return std::nullopt;
  }
  return std::string(parts.back());
}

}  // namespace shop
