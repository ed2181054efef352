#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/TableViewCell.h"

namespace kit {

// A table row's looks beyond its views: the grey of a selected or highlighted row beneath its content, and over
// it the accessory mark and, in a table with single-line separators, the separator along the bottom.
class CellPainter {
 public:
  static void paintSelection(DrawingSurface& surface, const TableViewCell& cell);
  static void paintOverlay(DrawingSurface& surface, const TableViewCell& cell);
};

}  // namespace kit
