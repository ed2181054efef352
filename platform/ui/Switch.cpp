/*
 * A tap flips the switch, then sends value-changed to its targets.
 */
#include "platform/ui/Switch.h"

namespace kit {

void Switch::tapped() {
  on_ = !on_;
  sendActions(ControlEvent::ValueChanged);
}

}  // namespace kit
