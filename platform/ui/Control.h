#pragma once

#include <string>

#include "platform/ui/TargetActions.h"
#include "platform/ui/View.h"

namespace kit {

enum class ControlEvent { TouchUpInside, ValueChanged, EditingChanged };
// The states a control keeps a look for; a disabled control looks disabled whatever else it is.
enum class ControlState { Normal, Highlighted, Disabled, Selected };
enum class HorizontalAlignment { Center, Left, Right };
enum class VerticalAlignment { Center, Top, Bottom };

// A view that turns touches into target-action events. A finger's tap reaches it through tap().
class Control : public View {
 public:
  using Action = TargetActions<Control>::Action;

  using View::View;

  // Adding the same owner and action for the same event again keeps one, so it fires once.
  void addTarget(const void* owner, std::string action, Action run, ControlEvent event = ControlEvent::TouchUpInside);
  // An empty action name removes every action of the owner for the event.
  void removeTarget(const void* owner, const std::string& action = {},
                    ControlEvent event = ControlEvent::TouchUpInside);
  std::size_t targetCount(ControlEvent event) const { return actions(event).size(); }
  void sendActions(ControlEvent event);

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  ControlState state() const;

  HorizontalAlignment contentHorizontalAlignment() const { return horizontal_; }
  void setContentHorizontalAlignment(HorizontalAlignment alignment);
  VerticalAlignment contentVerticalAlignment() const { return vertical_; }
  void setContentVerticalAlignment(VerticalAlignment alignment);

  // A finger lifted inside the control; a disabled control does nothing. Sends touch-up-inside by default.
  void tap();
  // Buttons and switches take their taps before any tap recognizer of their ancestors; a text field does not
  // (a recognizer above it decides through its delegate).
  virtual bool comesBeforeAncestorTaps() const { return true; }

 protected:
  virtual void tapped() { sendActions(ControlEvent::TouchUpInside); }
  // The state or alignment changed: a control with per-state looks updates them.
  virtual void lookChanged() {}
  // "enabled", "selected"... for dumps.
  std::string stateText() const;

 private:
  const TargetActions<Control>& actions(ControlEvent event) const { return actions_[static_cast<int>(event)]; }

  TargetActions<Control> actions_[3];
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  HorizontalAlignment horizontal_ = HorizontalAlignment::Center;
  VerticalAlignment vertical_ = VerticalAlignment::Center;
};

}  // namespace kit
