#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace shop::server::demo {

// The SMS codes sent in this run, one per purpose and number. A number gets a new code at most once a minute;
// a code is good for ten minutes, until it was typed wrong five times or was used.
class SmsCodeBook {
 public:
  enum class Purpose { PhoneNumber, Password, Unlock };

  static constexpr int kDigits = 6;
  static constexpr double kInterval = 60;   // seconds between two codes to one number
  static constexpr double kLifetime = 600;  // seconds
  static constexpr int kWrongAnswers = 5;

  // A new code, or none while the last one for that purpose and number is less than a minute old.
  std::optional<std::string> issue(Purpose purpose, std::string_view phoneNumber, double now);
  // Whether the code is the fresh one sent for that purpose and number; a wrong code counts against it.
  bool check(Purpose purpose, std::string_view phoneNumber, std::string_view code, double now);
  // The code did its work and cannot be used again.
  void use(Purpose purpose, std::string_view phoneNumber);

 private:
  struct Entry {
    std::string code;
    double sentAt = 0;
    int wrong = 0;
    bool used = false;
  };
  using Key = std::tuple<Purpose, std::string>;
  std::map<Key, Entry> entries_;
};

}  // namespace shop::server::demo
