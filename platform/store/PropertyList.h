#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Json.h"
#include "platform/store/WriteResult.h"

namespace kit {

// Property-list files (XML and binary read) bridged to Json, over libplist. Written as XML, or in the binary form
// when a text holds a character XML 1.0 cannot carry (a control character other than tab, line feed and
// carriage return, U+FFFE, U+FFFF), so every text comes back exactly and every file stays one that a property-list
// reader accepts. Text, integers, reals, booleans, data (as a Json binary), lists and dictionaries (member order
// kept) travel both ways. A null has no property-list form: a value holding one cannot be written (toBytes
// answers none), nor can a text or key holding a NUL character or bytes that are no UTF-8, nor nesting deeper
// than 256 levels, nor a value whose binary form the reader would refuse (texts shared so often that they build past
// BinaryPropertyList::kHeldBudget). Reading a date or an archive reference, a malformed file or one that declares
// entities answers none. The binary form of a value that holds equal data twice is not always the same bytes (libplist
// shares such data only when its nodes' addresses hash alike); it always reads back the same.
class PropertyList {
 public:
  static std::optional<Bytes> toBytes(const Json& value);
  static std::optional<Json> fromBytes(const Bytes& bytes);

  static std::optional<Json> readFile(const std::filesystem::path& file);

  // A file as one open and its reads found it: missing, read, there but unreadable (permissions, no regular file,
  // an input/output error), damaged (read whole, and no property list or one whose root is not of the kind the
  // caller keeps there), or not opened: the process had no descriptor to spare, which says nothing of the file.
  enum class State { Missing, Read, Unreadable, Damaged, NotOpened };
  struct Loaded {
    State state;
    Json value;
  };
  static Loaded load(const std::filesystem::path& file, Json::value_t root);
  // Atomic and owner-only. Refused when the value has no form a property list holds; failed, and may pass later,
  // when its texts are shared past what a read takes (over the budget) or the write itself failed.
  static WriteResult writeFile(const std::filesystem::path& file, const Json& value);
};

}  // namespace kit
