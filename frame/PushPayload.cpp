#include "frame/PushPayload.h"

#include "platform/core/JsonReader.h"

namespace shop {

namespace {

constexpr const char* kMembers[] = {"title", "content", "date", "url"};

}  // namespace

std::optional<kit::Json> PushPayload::record(std::string_view payload) {
  const auto decoded = kit::JsonReader::read(payload);
  if (decoded.refusal == kit::JsonRefusal::TooDeep || (decoded.value && decoded.value->is_array())) {
    return std::nullopt;
  }
  return messageRecord(decoded.value.value_or(kit::Json()));
}

kit::Json PushPayload::messageRecord(const kit::Json& payload) {
  kit::Json record = kit::Json::object();
  if (!payload.is_object()) return record;
  for (const char* member : kMembers) {
    const auto found = payload.find(member);
    if (found != payload.end()) record[member] = *found;
  }
  return record;
}

}  // namespace shop
