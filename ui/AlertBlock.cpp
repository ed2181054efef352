/*
 * Lets an alert report how it closed through cancel and dismiss callbacks. Each alert's callbacks
 * live in a shared Blocks object. The alert's handler closure owns that object, while a global
 * registry keyed by the alert holds it only weakly, so the getters, setters and the dismiss entry
 * point can find it again. Every close, from the handler or from
 * alertView_didDismissWithButtonIndex, goes through closed.
 */
#include "ui/AlertBlock.h"

#include <map>

namespace shop::alert_block {

namespace {
// A setter changes this shared object in place, so the handler's copy of the pointer sees the new
// callback.
struct Blocks {
  DismissBlock dismiss;
  CancelBlock cancel;
};

// The alert's handler owns its blocks; this only finds them again, and forgets alerts that are gone.
using Registry = std::map<std::weak_ptr<const kit::Alert>, std::weak_ptr<Blocks>, std::owner_less<>>;

Registry& registry() {
  static Registry blocks;
  return blocks;
}

// Returns null for an alert never made here or one whose handler, and with it the blocks, is gone.
std::shared_ptr<Blocks> blocksOf(const kit::Alert& alertView) {
  auto found = registry().find(alertView.weak_from_this());
  return found == registry().end() ? nullptr : found->second.lock();
}

void closed(const Blocks& blocks, const kit::Alert& alertView, int buttonIndex) {
  // The cancel index is checked first. Every other index is shifted down by one, so with the
  // cancel button at 0, button 2 reports 1.
  if (buttonIndex == alertView.cancelButtonIndex()) {
    if (blocks.cancel) blocks.cancel();
  } else if (blocks.dismiss) {
    blocks.dismiss(buttonIndex - 1);
  }
}

void attach(kit::Alert& alertView, std::shared_ptr<Blocks> blocks) {
  // Purging expired keys on each attach keeps the registry from growing with closed alerts.
  std::erase_if(registry(), [](const auto& entry) { return entry.first.expired(); });
  registry()[alertView.weak_from_this()] = blocks;
  // The closure holds the only owning pointer, so the blocks live exactly as long as the handler
  // the alert keeps.
  alertView.setHandler([blocks](kit::Alert& alert, int buttonIndex) { closed(*blocks, alert, buttonIndex); });
}
}  // namespace

std::shared_ptr<kit::Alert> alertViewWithTitle(std::string title, std::string message,
                                               std::optional<std::string> cancelButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles,
                                               DismissBlock onDismiss, CancelBlock onCancel) {
  auto alert = kit::Alert::alert(std::move(title), std::move(message), std::move(cancelButtonTitle));
  // The blocks are attached before buttons are added and the alert is shown, so the alert cannot
  // close without a handler.
  attach(*alert, std::make_shared<Blocks>(Blocks{std::move(onDismiss), std::move(onCancel)}));
  for (const auto& buttonTitle : otherButtonTitles) alert->addButton(buttonTitle);
  alert->show();
  return alert;
}

void alertView_didDismissWithButtonIndex(kit::Alert& alertView, int buttonIndex) {
  // Alerts not found in the registry are ignored.
  if (auto blocks = blocksOf(alertView)) closed(*blocks, alertView, buttonIndex);
}

DismissBlock dismissBlock(const kit::Alert& alertView) {
  auto blocks = blocksOf(alertView);
  return blocks ? blocks->dismiss : nullptr;
}

void setDismissBlock(kit::Alert& alertView, DismissBlock block) {
  if (auto blocks = blocksOf(alertView)) blocks->dismiss = std::move(block);
}

CancelBlock cancelBlock(const kit::Alert& alertView) {
  auto blocks = blocksOf(alertView);
  return blocks ? blocks->cancel : nullptr;
}

void setCancelBlock(kit::Alert& alertView, CancelBlock block) {
  if (auto blocks = blocksOf(alertView)) blocks->cancel = std::move(block);
}

}  // namespace shop::alert_block
