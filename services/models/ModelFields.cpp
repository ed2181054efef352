/*
 * Reads typed members out of decoded JSON for the record builders. member finds a key only in an
 * object, and text, list and object copy the member when it has the wanted type. The fits checks
 * accept a missing or null member, so only a present value of the wrong type can refuse a record.
 */
#include "services/models/ModelFields.h"

#include <array>
#include <charconv>

namespace shop::model_fields {

namespace {
template <class Number>
std::string decimalText(Number number) {
  std::array<char, 64> buffer{};
  // Without a format, to_chars writes the shortest text that reads back as the same value, so 3.0
  // gives "3" and 2.5 gives "2.5"; an overflow of the buffer gives empty text.
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
}
}  // namespace

std::optional<std::string> scalarText(const kit::Json& value) {
  switch (value.type()) {
    case kit::Json::value_t::string:
      return value.get<std::string>();
    case kit::Json::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    case kit::Json::value_t::number_integer:
      return decimalText(value.get<std::int64_t>());
    case kit::Json::value_t::number_unsigned:
      return decimalText(value.get<std::uint64_t>());
    case kit::Json::value_t::number_float:
      return decimalText(value.get<double>());
    // Null, objects, lists and any other kind have no text.
    default:
      return std::nullopt;
  }
}

const kit::Json* member(const kit::Json& source, std::string_view key) {
  if (!source.is_object()) return nullptr;
  auto found = source.find(key);
  return found == source.end() ? nullptr : &*found;
}

std::optional<std::string> text(const kit::Json& source, std::string_view key) {
  const kit::Json* value = member(source, key);
  // A member that is present but null or non-scalar reads as absent, which lenientTextRecord
  // relies on.
  return value == nullptr ? std::nullopt : scalarText(*value);
}

std::optional<std::vector<kit::Json>> list(const kit::Json& source, std::string_view key) {
  const kit::Json* value = member(source, key);
  if (value == nullptr || !value->is_array()) return std::nullopt;
  return std::vector<kit::Json>(value->begin(), value->end());
}

std::optional<kit::Json> object(const kit::Json& source, std::string_view key) {
  const kit::Json* value = member(source, key);
  if (value == nullptr || !value->is_object()) return std::nullopt;
  return *value;
}

namespace {
bool fits(const kit::Json& source, std::string_view key, bool (*holds)(const kit::Json&)) {
  const kit::Json* value = member(source, key);
  // Missing and null pass every check, so these checks refuse only a member that is present with
  // another type.
  return value == nullptr || value->is_null() || holds(*value);
}
}  // namespace

bool fitsText(const kit::Json& source, std::string_view key) {
  return fits(source, key, [](const kit::Json& value) { return value.is_primitive(); });
}

bool fitsList(const kit::Json& source, std::string_view key) {
  return fits(source, key, [](const kit::Json& value) { return value.is_array(); });
}

bool fitsObject(const kit::Json& source, std::string_view key) {
  return fits(source, key, [](const kit::Json& value) { return value.is_object(); });
}

}  // namespace shop::model_fields
