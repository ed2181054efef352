#pragma once

#include <map>
#include <string>
#include <string_view>

namespace shop::server::demo {

// The captcha each client was last shown, found by the id its "_shop_captcha" cookie carries. An answer stays
// good for several forms (a code request and the form that follows send the same one) until the client draws
// another, it grows old, or it was answered wrong too often.
class CaptchaBook {
 public:
  static constexpr const char* kCookie = "_shop_captcha";
  static constexpr int kDigits = 4;
  static constexpr double kLifetime = 600;  // seconds
  static constexpr int kWrongAnswers = 5;

  struct Drawn {
    std::string id;
    std::string answer;
  };

  // A new answer under the client's id, or under a new id when it brought none the book knows.
  Drawn draw(std::string_view id, double now);
  // Whether the typed text answers the client's captcha; each wrong answer counts against it.
  bool check(std::string_view id, std::string_view typed, double now);

 private:
  struct Entry {
    std::string answer;
    double drawnAt = 0;
    int wrong = 0;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace shop::server::demo
