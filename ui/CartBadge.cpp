/*
 * Shows the stored cart count on a badge.
 */
#include "ui/CartBadge.h"

#include "platform/store/UserDefaults.h"
#include "platform/ui/Label.h"
#include "services/LocalStoreKeys.h"

namespace shop {

void CartBadge::showCount(kit::Label& badge) {
  const auto count = kit::UserDefaults::standard()->string(local_store::kCartNum);
  badge.setText(count.value_or(""));
  // The text is set even when the badge is hidden, so a "0" is there but not shown.
  badge.setHidden(!count || count->empty() || *count == "0");
}

}  // namespace shop
