#pragma once

#include <optional>

#include "platform/core/Json.h"

namespace kit {

// Reads an XML property list in time linear in its size (libplist unescapes each entity by moving the rest of
// the text, which takes minutes over a few megabytes of HTML), also one that holds characters XML 1.0 forbids as
// libplist writes them (raw control characters), which come back exactly. Answers none for anything
// PropertyList would refuse: malformed XML, an unknown element, a date, nesting deeper than maxDepth, a document
// that declares entities.
class XmlPropertyList {
 public:
  static std::optional<Json> read(const Bytes& bytes, int maxDepth);

  // Whether the document declares an entity (in its DOCTYPE) before anything malformed, found without expanding
  // any. No property list has a use for one: such a file is damaged, whichever reader is asked.
  static bool declaresEntities(const Bytes& bytes);
};

}  // namespace kit
