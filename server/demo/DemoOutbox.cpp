/*
 * Writes each demo SMS, mail and captcha answer as a log warning, so a person at the console reads
 * what a real service would have delivered.
 */
#include "server/demo/DemoOutbox.h"

#include "platform/core/Log.h"

namespace shop::server::demo {

void DemoOutbox::sms(const std::string& phoneNumber, const std::string& text) {
  kit::Log::warning("demo SMS to " + phoneNumber + ": " + text);
}

void DemoOutbox::mail(const std::string& address, const std::string& text) {
  kit::Log::warning("demo mail to " + address + ": " + text);
}

void DemoOutbox::captcha(const std::string& answer) {
  kit::Log::warning("demo captcha: " + answer);
}

}  // namespace shop::server::demo
