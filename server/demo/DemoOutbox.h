#pragma once

#include <string>

namespace shop::server::demo {

// Where the demo shop's text messages and mails go: the console, as warnings of the log (the shop program shows
// those), so a person can read the code or follow the link. Nothing else of a request is written there.
class DemoOutbox {
 public:
  static void sms(const std::string& phoneNumber, const std::string& text);
  static void mail(const std::string& address, const std::string& text);
  // What a person at a text console cannot see in the captcha picture.
  static void captcha(const std::string& answer);
};

}  // namespace shop::server::demo
