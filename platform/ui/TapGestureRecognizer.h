#pragma once

#include <string>

#include "platform/ui/GestureRecognizer.h"

namespace kit {

// Recognises a tap on its view (or a view inside it).
class TapGestureRecognizer : public GestureRecognizer {
 public:
  std::string kind() const override { return "TapGestureRecognizer"; }

  int numberOfTapsRequired() const { return taps_; }
  void setNumberOfTapsRequired(int taps) { taps_ = taps; }

  // A tap that reached it: records where and sends its actions.
  void recognize(const Touch& touch);

 private:
  int taps_ = 1;
};

}  // namespace kit
