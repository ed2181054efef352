/*
 * Turns a path with "*" wildcards into a regex once, at construction, and matches whole paths
 * against it.
 */
#include "server/PathPattern.h"

#include <cstring>

namespace shop::server {
namespace {

std::regex regexFor(std::string_view pattern) {
  std::string expression;
  for (char c : pattern) {
    if (c == '*') {
      expression += "([^/]+)";
    } else {
      if (std::strchr(R"(\^$.|?+()[]{})", c) != nullptr) expression += '\\';
      expression += c;
    }
  }
  return std::regex(expression);
}

}  // namespace

PathPattern::PathPattern(std::string pattern) : text_(std::move(pattern)), regex_(regexFor(text_)) {}

bool PathPattern::matches(std::string_view path) const {
  return std::regex_match(path.begin(), path.end(), regex_);
}

std::optional<std::vector<std::string>> PathPattern::captures(std::string_view path) const {
  std::match_results<std::string_view::const_iterator> found;
  if (!std::regex_match(path.begin(), path.end(), found, regex_)) return std::nullopt;
  std::vector<std::string> texts;
  // Group 0 is the whole path, so captures start at 1, giving "42" for the path above.
  for (std::size_t i = 1; i < found.size(); ++i) texts.push_back(found[i].str());
  return texts;
}

}  // namespace shop::server
