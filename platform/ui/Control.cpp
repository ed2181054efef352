/*
 * Keeps one target-action list per control event, indexed by the event's enum value, along with
 * the enabled, selected and highlighted flags. The state used for drawing is derived from those
 * flags. Each setter reports a look change so that subclasses with per-state looks can refresh.
 */
#include "platform/ui/Control.h"

namespace kit {

void Control::addTarget(const void* owner, std::string action, Action run, ControlEvent event) {
  // The enum's value indexes actions_ directly, so a new ControlEvent needs the array to grow.
  actions_[static_cast<int>(event)].add(owner, std::move(action), std::move(run));
}

void Control::removeTarget(const void* owner, const std::string& action, ControlEvent event) {
  actions_[static_cast<int>(event)].remove(owner, action);
}

void Control::sendActions(ControlEvent event) {
  // The strong reference keeps the control alive until every action has run; if no shared_ptr owns
  // the control, lock yields null and nothing is kept.
  auto keep = weak_from_this().lock();  // an action may remove the control from its parent
  actions(event).send(*this);
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  lookChanged();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  lookChanged();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  lookChanged();
}

ControlState Control::state() const {
  // Disabled outranks selected, and selected outranks highlighted: a selected, highlighted control
  // reports Selected.
  if (!enabled_) return ControlState::Disabled;
  if (selected_) return ControlState::Selected;
  if (highlighted_) return ControlState::Highlighted;
  return ControlState::Normal;
}

void Control::setContentHorizontalAlignment(HorizontalAlignment alignment) {
  horizontal_ = alignment;
  lookChanged();
}

void Control::setContentVerticalAlignment(VerticalAlignment alignment) {
  vertical_ = alignment;
  lookChanged();
}

void Control::tap() {
  // Subclasses change what a tap does by overriding tapped(); the enabled check here runs before
  // it.
  if (enabled_) tapped();
}

std::string Control::stateText() const {
  // Each flag adds a leading space: an enabled, unselected control gives an empty string, and a
  // disabled, selected one gives " disabled selected".
  std::string text;
  if (!enabled_) text += " disabled";
  if (selected_) text += " selected";
  return text;
}

}  // namespace kit
