#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace shop::server::demo {

// The demo's stand-in for the cloud store behind the avatar upload: the upload form last issued to each account,
// and the one picture each account last uploaded. Older forms and pictures of an account are forgotten.
class CloudStore {
 public:
  static constexpr const char* kPictures = "/uploads/*.jpg";

  // A new upload form for the account, as the profile hands it out ("token", "x:account_id", ...).
  kit::Json issueForm(std::int64_t accountId, std::int64_t unixTime);
  // Keeps a JPEG sent with the form last issued to the account it names; the path the picture is served at, or
  // none for an unknown form or no JPEG.
  std::optional<std::string> store(std::string_view token, std::string_view accountId, std::string jpeg);
  // The picture of a served name ("42-1"); none when it is not the latest of its account.
  const std::string* picture(std::string_view name) const;

 private:
  struct Picture {
    std::string name;
    std::string jpeg;
  };

  std::map<std::int64_t, std::string> forms_;  // account: its upload token
  std::map<std::int64_t, Picture> pictures_;
  std::uint64_t uploads_ = 0;
};

}  // namespace shop::server::demo
