#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shop {

// The product id a shop link points at: the link split at every "/" (empty parts kept) whose last part is a whole
// number and whose part before it is exactly "products". None for any other link, which opens outside the app.
std::optional<std::string> gameIdFromProductUrl(std::string_view url);

}  // namespace shop
