#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/models/Object_UpFile.h"

namespace shop {

// An argument or value that may be absent; an absent parameter is left out of the request.
using MaybeText = std::optional<std::string>;

// A form value: text, or a list sent as one key[] pair per element.
using ParameterValue = std::variant<std::string, std::vector<std::string>>;
// The parameter dictionary of a request; the map keeps the keys in the order they go on the wire.
using Parameters = std::map<std::string, ParameterValue>;

// One server operation as data, before anything is sent.
struct Request {
  enum class TokenRule {
    None,
    WhenSignedIn,  // the signed-in user's token
    WhenNonEmpty,  // the signed-in user's token, only when it is non-empty
  };
  enum class Reply {
    Envelope,  // judged by the envelope rules; a POST with files by its dest_url
    Captcha,   // raw image bytes
  };

  std::string verb;     // "GET", "POST" or "PUT"
  std::string address;  // complete, query included for a GET's fixed part
  Parameters parameters;
  TokenRule token = TokenRule::None;
  Reply reply = Reply::Envelope;
  bool smsCode = false;              // refused locally while the SMS-code cool-down runs
  std::vector<Object_UpFile> files;  // a POST with files goes out as a multipart upload

  bool operator==(const Request&) const = default;
};

}  // namespace shop
