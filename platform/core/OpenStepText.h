#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

// The OpenStep (old-style ASCII) property-list text the phone printed for its values.
namespace kit::openstep {

// A value as the phone described it. An object is "{", a line "    key = value;" per member in ascending key
// order, then "}"; a list is "(", its items one per line separated by commas, then ")"; nested ones are indented
// the phone's way ("key =     {"). Inside them a text made only of ASCII letters and digits is bare, any other
// is quoted with \" \\ escaped, control characters as \n or \ooo and non-ASCII as \Uxxxx per UTF-16 unit.
// At the top level a text is itself, a number its decimal text, a boolean 1 or 0, a null "<null>".
std::string description(const Json& value);

// Reads one quoted string of that form ("..." with backslash escapes, \Uxxxx surrogate pairs joined) back to
// UTF-8; none when it is not exactly one well-formed quoted string, white space around it aside.
std::optional<std::string> parseQuotedString(std::string_view text);

}  // namespace kit::openstep
