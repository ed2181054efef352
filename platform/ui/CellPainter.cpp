/*
 * Draws a table cell's selection fill and, over its content, the accessory mark and the separator.
 * The accessory is a stroked two-segment path centred in the accessory strip at the right edge;
 * the separator is a half-point line along the bottom, drawn only when the cell's superview is a
 * TableView with single-line separators.
 */
#include "platform/ui/CellPainter.h"

#include "platform/ui/LayerPainter.h"
#include "platform/ui/TableView.h"

namespace kit {
namespace {

const Color kSelected = Color::rgb(217, 217, 217);
const Color kChevron = Color::rgb(199, 199, 204);
const Color kSeparator = Color::rgb(200, 199, 204);

void paintAccessory(DrawingSurface& surface, const TableViewCell& cell) {
  // The mark's centre is half the accessory width in from the right edge and halfway down the
  // cell.
  const double x = cell.bounds().width() - TableViewCell::kAccessoryWidth / 2, y = cell.bounds().height() / 2;
  switch (cell.accessoryType()) {
    case CellAccessory::None:
      return;
    case CellAccessory::DisclosureIndicator:
      surface.setStrokeColor(kChevron);
      surface.moveTo(x - 3, y - 6);
      surface.lineTo(x + 3, y);
      surface.lineTo(x - 3, y + 6);
      break;
    case CellAccessory::Checkmark:
      surface.setStrokeColor(Color::tint());
      surface.moveTo(x - 6, y);
      surface.lineTo(x - 2, y + 5);
      surface.lineTo(x + 6, y - 5);
      break;
  }
  // Both marks share this line width and stroke; None returns before reaching it, so no path is
  // stroked.
  surface.setLineWidth(2);
  surface.strokePath();
}

void paintSeparator(DrawingSurface& surface, const TableViewCell& cell) {
  auto table = std::dynamic_pointer_cast<TableView>(cell.superview());
  if (!table || table->separatorStyle() != SeparatorStyle::SingleLine) return;
  const EdgeInsets& inset = table->separatorInset();
  const double width = cell.bounds().width() - inset.left - inset.right;
  // When the insets leave no width, no line is drawn.
  if (width <= 0) return;
  surface.setFillColor(kSeparator);
  surface.fillRect({inset.left, cell.bounds().height() - 0.5, width, 0.5});
}

}  // namespace

void CellPainter::paintSelection(DrawingSurface& surface, const TableViewCell& cell) {
  // Nothing is painted for selection style None, or when the cell is neither selected nor
  // highlighted; otherwise the grey fills the cell's local rectangle.
  if (cell.selectionStyle() == CellSelectionStyle::None || !(cell.isSelected() || cell.isHighlighted())) return;
  surface.setFillColor(kSelected);
  LayerPainter::addShape(surface, LayerPainter::localRect(cell), 0);
  surface.fillPath();
}

void CellPainter::paintOverlay(DrawingSurface& surface, const TableViewCell& cell) {
  paintAccessory(surface, cell);
  paintSeparator(surface, cell);
}

}  // namespace kit
