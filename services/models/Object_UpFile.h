#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One file part of a multipart request; filled in code, never from JSON.
struct Object_UpFile {
  std::optional<kit::Bytes> uploadFile;
  std::optional<std::string> uploadName;
  std::optional<std::string> fileName;
  std::optional<std::string> mimeType;

  bool operator==(const Object_UpFile&) const = default;
};

}  // namespace shop
