/*
 * Builds a cell whose content view fills its bounds and keeps its selected and highlighted flags.
 * The flags are reported for dumps, and reuse clears both.
 */
#include "platform/ui/ReusableCell.h"

#include "platform/ui/CellContentView.h"

namespace kit {

ReusableCell::ReusableCell(const Rect& frame, std::string reuseIdentifier, std::string contentKind)
    : View(frame),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<CellContentView>(bounds(), std::move(contentKind))) {
  addSubview(contentView_);
}

std::string ReusableCell::describe() const {
  // Both flags give "selected highlighted"; neither gives an empty string.
  if (selected_ && highlighted_) return "selected highlighted";
  if (selected_) return "selected";
  return highlighted_ ? "highlighted" : "";
}

void ReusableCell::setSelected(bool selected, bool animated) {
  (void)animated;
  selected_ = selected;
}

void ReusableCell::setHighlighted(bool highlighted, bool animated) {
  (void)animated;
  highlighted_ = highlighted;
}

void ReusableCell::prepareForReuse() {
  // Goes through the virtual setters, so a subclass's overrides also run on reuse.
  setSelected(false);
  setHighlighted(false);
}

}  // namespace kit
