/*
 * Computes item frames section by section. breakLines groups item indexes into lines by width, and
 * placeLine then spreads each line across the width left inside the section insets. A single y
 * runs on through section insets, line spacing and line heights. Its final value is the content
 * height, while the content width is the given width.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>

namespace kit {
namespace {

// Widths that add up to the line's room exactly still fit, whatever the rounding.
constexpr double kFitTolerance = 1e-9;

}  // namespace

FlowLayout::Frames FlowLayout::layout(double width, const std::vector<std::vector<Size>>& sizes) const {
  Frames result;
  const double available = width - sectionInset_.left - sectionInset_.right;
  double y = 0;
  for (const auto& section : sizes) {
    // Every section gets a frame list as long as its item count; an empty section keeps that list
    // but adds no insets or height.
    auto& frames = result.items.emplace_back(section.size());
    if (section.empty()) continue;
    y += sectionInset_.top;
    const auto lines = breakLines(available, section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Line spacing goes only between lines, not before the first line.
      if (i > 0) y += lineSpacing_;
      placeLine(lines[i], y, available, section, frames);
      y += lines[i].height;
    }
    y += sectionInset_.bottom;
  }
  result.contentSize = {width, y};
  return result;
}

std::vector<FlowLayout::Line> FlowLayout::breakLines(double available, const std::vector<Size>& sizes) const {
  std::vector<Line> lines;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Size size = sizes[i];
    // A new line starts when the item would overflow it; the first item always goes in, so an item
    // wider than the room still gets a line of its own. With room 100 and spacing 10, items of 45
    // and 45 fit on one line exactly.
    if (lines.empty() || lines.back().width + interitemSpacing_ + size.width > available + kFitTolerance) {
      lines.emplace_back();
    } else {
      lines.back().width += interitemSpacing_;
    }
    auto& line = lines.back();
    line.items.push_back(i);
    line.width += size.width;
    line.height = std::max(line.height, size.height);
  }
  return lines;
}

void FlowLayout::placeLine(const Line& line, double top, double available, const std::vector<Size>& sizes,
                           std::vector<Rect>& frames) const {
  const double left = sectionInset_.left;
  const std::size_t count = line.items.size();
  auto frame = [&](std::size_t item, double x) {
    const Size size = sizes[item];
    // Each item is centred vertically within its line's height.
    return Rect{x, top + (line.height - size.height) / 2, size.width, size.height};
  };
  // A lone item is centred: in room 100, an item 40 wide starts at left + 30.
  if (count == 1) {
    const std::size_t item = line.items.front();
    frames[item] = frame(item, left + (available - sizes[item].width) / 2);
    return;
  }
  double itemsWidth = 0;
  for (std::size_t item : line.items) itemsWidth += sizes[item].width;
  // The spare width splits into count - 1 equal gaps, so the outer items touch the insets: three
  // items of 20 in room 100 get gaps of 20 and start at 0, 40 and 80 past left.
  const double gap = (available - itemsWidth) / static_cast<double>(count - 1);
  double x = left;
  for (std::size_t item : line.items) {
    frames[item] = frame(item, x);
    x += sizes[item].width + gap;
  }
}

}  // namespace kit
