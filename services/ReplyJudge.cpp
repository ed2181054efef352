/*
 * Turns a reply body into at most one callback call and a three-way result. envelope decodes the
 * body as JSON and reads its "status": "success" calls successFn with the data member and the
 * whole envelope, and any other status calls failureFn with a message. upload instead requires a
 * non-empty string dest_url. Both return the reply on success, an empty object after a judged
 * failure, and none when nothing decoded was there to judge. Empty callbacks are skipped.
 */
#include "services/ReplyJudge.h"

#include <string>

#include "platform/core/JsonReader.h"
#include "platform/core/OpenStepText.h"
#include "services/models/ModelFields.h"

namespace shop {

namespace {
// The message upload reports whenever the reply lacks a usable dest_url, whether the body decoded
// or not.
constexpr char kUploadFailed[] = "上传失败";

void reportFailure(const NetCallbacks::FailureFn& failureFn, const std::optional<kit::Json>& reply,
                   const MaybeText& message) {
  if (failureFn) failureFn(std::nullopt, message, reply);
}

std::optional<kit::Json> decode(const std::optional<kit::Bytes>& body) {
  if (!body) return std::nullopt;
  return kit::JsonReader::read(*body).value;
}

MaybeText envelopeMessage(const kit::Json& envelope) {
  return model_fields::text(envelope, "message");
}

// "fail" names the refused fields in data: the first one's value (a list: its first element) is the message.
MaybeText failMessage(const kit::Json& envelope) {
  const kit::Json* data = model_fields::member(envelope, "data");
  if (data == nullptr || !data->is_object() || data->empty()) return envelopeMessage(envelope);
  // The first member in the Json's iteration order, e.g. data {"phone":["taken","short"]} gives
  // "taken".
  const kit::Json* value = &data->begin().value();
  if (value->is_array()) {
    // An empty list yields no message at all, without falling back to the envelope's message.
    if (value->empty()) return std::nullopt;
    value = &value->front();
  }
  if (value->is_null()) return envelopeMessage(envelope);
  return kit::openstep::description(*value);
}

bool hasDestUrl(const kit::Json& reply) {
  const kit::Json* destUrl = model_fields::member(reply, "dest_url");
  // Only a non-empty string counts, so a null, a number or "" is a failed upload.
  return destUrl != nullptr && destUrl->is_string() && !destUrl->get_ref<const std::string&>().empty();
}
}  // namespace

std::optional<kit::Json> ReplyJudge::envelope(const std::optional<kit::Bytes>& body,
                                              const NetCallbacks::SuccessFn& successFn,
                                              const NetCallbacks::FailureFn& failureFn) {
  std::optional<kit::Json> envelope = decode(body);
  // A body that is absent, does not decode or has no status is unusable, so it fails with
  // kDataError and no reply.
  const kit::Json* status = envelope ? model_fields::member(*envelope, "status") : nullptr;
  if (status == nullptr) {
    reportFailure(failureFn, std::nullopt, kDataError);
    return std::nullopt;
  }
  // Only the exact string "success" succeeds; any other status value, including one that is not a
  // string, is a failure.
  if (*status == "success") {
    const kit::Json* data = model_fields::member(*envelope, "data");
    if (successFn) successFn(data ? std::optional<kit::Json>(*data) : std::nullopt, *envelope);
    return envelope;
  }
  // Only status "fail" takes its message from data; every other failure uses the envelope's
  // message.
  reportFailure(failureFn, envelope, *status == "fail" ? failMessage(*envelope) : envelopeMessage(*envelope));
  return kit::Json::object();
}

std::optional<kit::Json> ReplyJudge::upload(const std::optional<kit::Bytes>& body,
                                            const NetCallbacks::SuccessFn& successFn,
                                            const NetCallbacks::FailureFn& failureFn) {
  if (!body) {
    reportFailure(failureFn, std::nullopt, kDataError);
    return std::nullopt;
  }
  std::optional<kit::Json> reply = decode(body);
  if (reply && hasDestUrl(*reply)) {
    if (successFn) successFn(reply, *reply);
    return reply;
  }
  reportFailure(failureFn, reply, kUploadFailed);
  // A decoded reply without dest_url returns an empty object; one that did not decode returns none
  // after the same failure call.
  return reply ? std::optional<kit::Json>(kit::Json::object()) : std::nullopt;
}

}  // namespace shop
