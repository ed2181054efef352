#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace kit {

// An on/off control; a tap flips it and sends value-changed.
class Switch : public Control {
 public:
  using Control::Control;

  std::string kind() const override { return "Switch"; }
  std::string describe() const override { return (on_ ? "on" : "off") + stateText(); }

  bool isOn() const { return on_; }
  // Set by the program: no event.
  void setOn(bool on) { on_ = on; }

 protected:
  void tapped() override;

 private:
  bool on_ = false;
};

}  // namespace kit
