#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Alert.h"

// An alert that reports how it closed through two callbacks instead of a delegate. Each alert made here carries
// its own callbacks, released with it.
namespace shop::alert_block {

// The further button chosen: 0 for the first one after the cancel button, -1 for the first of an alert without one.
using DismissBlock = std::function<void(int buttonIndex)>;
using CancelBlock = std::function<void()>;

// Shown at once.
std::shared_ptr<kit::Alert> alertViewWithTitle(std::string title, std::string message,
                                               std::optional<std::string> cancelButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles,
                                               DismissBlock onDismiss, CancelBlock onCancel);

// Every alert made here answers through this: the cancel button calls onCancel, another one onDismiss.
void alertView_didDismissWithButtonIndex(kit::Alert& alertView, int buttonIndex);

// Alerts not made here carry no callbacks: they read as empty and ignore new ones.
DismissBlock dismissBlock(const kit::Alert& alertView);
void setDismissBlock(kit::Alert& alertView, DismissBlock block);
CancelBlock cancelBlock(const kit::Alert& alertView);
void setCancelBlock(kit::Alert& alertView, CancelBlock block);

}  // namespace shop::alert_block
