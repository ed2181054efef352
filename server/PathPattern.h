#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace shop::server {

// A path with "*" standing for one or more characters other than "/": "/orders/*/line_items/*.json".
class PathPattern {
 public:
  explicit PathPattern(std::string pattern);

  const std::string& text() const { return text_; }
  bool matches(std::string_view path) const;
  // The text each "*" stood for, in order; none when the path does not match.
  std::optional<std::vector<std::string>> captures(std::string_view path) const;

 private:
  std::string text_;
  std::regex regex_;
};

}  // namespace shop::server
