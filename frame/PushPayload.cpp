/*
 * Decodes a payload string and copies only title, content, date and url into a fresh record,
 * stripping NUL characters from every string and key inside them.
 */
#include "frame/PushPayload.h"

#include <string>

#include "platform/core/JsonReader.h"

namespace shop {

namespace {

constexpr const char* kMembers[] = {"title", "content", "date", "url"};

std::string withoutNul(std::string text) {
  std::erase(text, '\0');
  return text;
}

// The store keeps texts as C strings and refuses one holding a NUL character, with the whole record: the
// message is kept without them instead.
kit::Json withoutNulCharacters(const kit::Json& value) {
  if (value.is_string()) return withoutNul(value.get<std::string>());
  if (value.is_array()) {
    kit::Json list = kit::Json::array();
    for (const auto& item : value) list.push_back(withoutNulCharacters(item));
    return list;
  }
  if (value.is_object()) {
    kit::Json object = kit::Json::object();
    for (const auto& [key, member] : value.items()) object[withoutNul(key)] = withoutNulCharacters(member);
    return object;
  }
  return value;
}

}  // namespace

std::optional<kit::Json> PushPayload::record(std::string_view payload) {
  const auto decoded = kit::JsonReader::read(payload);
  // Only a payload nested too deep or a top-level array is treated as unreadable. Any other
  // decoding failure falls through as a value that is not an object.
  if (decoded.refusal == kit::JsonRefusal::TooDeep || (decoded.value && decoded.value->is_array())) {
    return std::nullopt;
  }
  return messageRecord(decoded.value.value_or(kit::Json()));
}

kit::Json PushPayload::messageRecord(const kit::Json& payload) {
  kit::Json record = kit::Json::object();
  // A non-object payload, such as a bare string or number, yields an empty record rather than an
  // error.
  if (!payload.is_object()) return record;
  for (const char* member : kMembers) {
    const auto found = payload.find(member);
    if (found != payload.end()) record[member] = withoutNulCharacters(*found);
  }
  return record;
}

}  // namespace shop
