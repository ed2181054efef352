#pragma once

#include <vector>

#include "platform/ui/Geometry.h"

namespace kit {

// Places a collection's items in lines from top to bottom. Each section starts on a new line inside its insets;
// items fill a line from left to right while they fit, at least the inter-item spacing apart; lines are at least
// the line spacing apart. A line's spare width is shared out between its items, a lone item is centred, and
// items smaller than their line's height are centred in it.
class FlowLayout {
 public:
  struct Frames {
    std::vector<std::vector<Rect>> items;  // by section, then item
    Size contentSize;
  };

  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size) { itemSize_ = size; }
  const EdgeInsets& sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& inset) { sectionInset_ = inset; }
  double minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(double spacing) { interitemSpacing_ = spacing; }
  double minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(double spacing) { lineSpacing_ = spacing; }

  // The frames of items of the given sizes in a collection of the given width. A section without items takes
  // no room.
  Frames layout(double width, const std::vector<std::vector<Size>>& sizes) const;

 private:
  struct Line {
    std::vector<std::size_t> items;
    double width = 0;
    double height = 0;
  };

  std::vector<Line> breakLines(double available, const std::vector<Size>& sizes) const;
  void placeLine(const Line& line, double top, double available, const std::vector<Size>& sizes,
                 std::vector<Rect>& frames) const;

  Size itemSize_{50, 50};
  EdgeInsets sectionInset_;
  double interitemSpacing_ = 10;
  double lineSpacing_ = 10;
};

}  // namespace kit
