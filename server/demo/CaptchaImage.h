#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/image/Image.h"

namespace shop::server::demo {

// The picture of a captcha answer: its digits drawn as segments, each a little shifted, over speckles and a few
// crossing lines, 168 x 62 pixels (the app's 84 x 31-point button at scale 2).
class CaptchaImage {
 public:
  static constexpr int kWidth = 168;
  static constexpr int kHeight = 62;

  explicit CaptchaImage(std::string digits) : digits_(std::move(digits)) {}

  kit::Image draw() const;
  std::optional<kit::Bytes> png() const { return draw().encodePng(); }

 private:
  std::string digits_;
};

}  // namespace shop::server::demo
