#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

// How the Object_ records read a decoded reply: every scalar becomes text, and a nested list of records fails as
// a whole when one of its records fails. A member of the wrong type (an object or list for a text, anything but a
// list for a list) builds no record; only the signed-in user, which must survive one, reads it as absent instead.
namespace shop::model_fields {

// A text unchanged, a number as its shortest decimal text, a boolean as "1" or "0"; none for anything else.
std::optional<std::string> scalarText(const kit::Json& value);

// The source's member under the key, or none when it is missing.
const kit::Json* member(const kit::Json& source, std::string_view key);

std::optional<std::string> text(const kit::Json& source, std::string_view key);
std::optional<std::vector<kit::Json>> list(const kit::Json& source, std::string_view key);
std::optional<kit::Json> object(const kit::Json& source, std::string_view key);

// Whether the member under the key is missing, null, or of a type the field can hold.
bool fitsText(const kit::Json& source, std::string_view key);
bool fitsList(const kit::Json& source, std::string_view key);
bool fitsObject(const kit::Json& source, std::string_view key);

template <class Record>
using TextField = std::pair<std::string_view, std::optional<std::string> Record::*>;

template <class Record>
void readTexts(const kit::Json& source, Record& record, std::initializer_list<TextField<Record>> fields) {
  for (const auto& [key, field] : fields) record.*field = text(source, key);
}

template <class Record>
bool textsFit(const kit::Json& source, std::initializer_list<TextField<Record>> fields) {
  for (const auto& field : fields) {
    if (!fitsText(source, field.first)) return false;
  }
  return true;
}

// A record whose fields are all text; none when the source is no JSON object or a member is no scalar.
template <class Record>
std::optional<Record> textRecord(const kit::Json& source, std::initializer_list<TextField<Record>> fields) {
  if (!source.is_object() || !textsFit(source, fields)) return std::nullopt;
  Record record;
  readTexts(source, record, fields);
  return record;
}

// As textRecord, but a member that is no scalar reads as absent.
template <class Record>
std::optional<Record> lenientTextRecord(const kit::Json& source, std::initializer_list<TextField<Record>> fields) {
  if (!source.is_object()) return std::nullopt;
  Record record;
  readTexts(source, record, fields);
  return record;
}

// Lists inside lists deeper than this are skipped rather than followed.
inline constexpr int kMaxNestedListDepth = 32;

namespace detail {
template <class Record>
bool appendRecords(const kit::Json& elements, std::vector<Record>& records, int depth) {
  for (const auto& element : elements) {
    if (element.is_object()) {
      auto record = Record::fromJson(element);
      if (!record) return false;
      records.push_back(std::move(*record));
    } else if (element.is_array() && depth < kMaxNestedListDepth) {
      if (!appendRecords(element, records, depth + 1)) return false;
    }
  }
  return true;
}
}  // namespace detail

// A required list of records: none when the member is missing, not a list, or holds an object that builds
// no record. Lists nested in the list add their records in place; other elements are skipped.
template <class Record>
std::optional<std::vector<Record>> requiredRecords(const kit::Json& source, std::string_view key) {
  const kit::Json* value = member(source, key);
  if (value == nullptr || !value->is_array()) return std::nullopt;
  std::vector<Record> records;
  if (!detail::appendRecords(*value, records, 0)) return std::nullopt;
  return records;
}

}  // namespace shop::model_fields
