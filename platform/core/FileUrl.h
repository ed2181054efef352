#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// A local file's address ("file:///tmp/a%20b.mov"), as the pickers hand movies over, and back.
std::string fileUrl(std::string_view absolutePath);
// The path of a "file://" address on this machine; none for any other address or a broken escape.
std::optional<std::string> filePathOfUrl(std::string_view url);

}  // namespace kit
