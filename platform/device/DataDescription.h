#pragma once

#include <string>

#include "platform/core/Json.h"

namespace kit {

// The phone's text form of raw bytes: hexadecimal in angle brackets, a blank after every four bytes
// ("<0a1b2c3d 4e5f>").
std::string describeData(const Bytes& bytes);

}  // namespace kit
