/*
 * Reads WeChat payment parameters in two steps. record maps each of the seven keys onto its text
 * member, and fromJson keeps the result only if isComplete finds the five members the payment
 * request needs both present and non-empty.
 */
#include "services/models/Object_WeChatInfo.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_WeChatInfo> Object_WeChatInfo::fromJson(const kit::Json& source) {
  auto info = record(source);
  // A reply with "sign": "" parses but fails isComplete, so the caller gets none rather than a
  // record with an empty signature.
  if (!info || !info->isComplete()) return std::nullopt;
  return info;
}

bool Object_WeChatInfo::isComplete() const {
  // An empty text is no more use to WeChat than a missing one.
  const auto given = [](const std::optional<std::string>& member) { return member && !member->empty(); };
  // appid and package are parsed but not checked here, so an empty appid still passes.
  return given(noncestr) && given(partnerid) && given(prepayid) && given(sign) && given(timestamp);
}

std::optional<Object_WeChatInfo> Object_WeChatInfo::record(const kit::Json& source) {
  return model_fields::textRecord<Object_WeChatInfo>(source, {
                                                                 {"appid", &Object_WeChatInfo::appid},
                                                                 {"noncestr", &Object_WeChatInfo::noncestr},
                                                                 {"package", &Object_WeChatInfo::package},
                                                                 {"partnerid", &Object_WeChatInfo::partnerid},
                                                                 {"prepayid", &Object_WeChatInfo::prepayid},
                                                                 {"sign", &Object_WeChatInfo::sign},
                                                                 {"timestamp", &Object_WeChatInfo::timestamp},
                                                             });
}

}  // namespace shop
