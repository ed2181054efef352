/*
 * Plain value types for points, sizes, insets and rectangles, each with member-wise equality. Rect
 * derives its edges and centre from its origin and size. Its tests treat any rectangle whose width
 * or height is not positive as empty.
 */
#pragma once

#include <algorithm>

namespace kit {

// Positions and sizes in points.
struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
  double width = 0;
  double height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

// Insets from each edge; positive values shrink a rectangle.
struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point origin, Size size) : origin(origin), size(size) {}
  Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  double midX() const { return origin.x + size.width / 2; }
  double midY() const { return origin.y + size.height / 2; }
  Point center() const { return {midX(), midY()}; }
  // A zero or negative width or height counts as empty, even though the rect still has a position.
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  // Edges count in on the top and left and out on the bottom and right, so neighbours never share a point.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
  // The comparisons are strict, so rects that only share an edge do not intersect; an empty rect
  // intersects nothing, itself included.
  bool intersects(const Rect& other) const {
    return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() &&
           other.minY() < maxY();
  }
  // Insets larger than the size give a negative width or height, which isEmpty reports: a 10-wide
  // rect inset 8 on each side is -6 wide.
  Rect inset(const EdgeInsets& insets) const {
    return {origin.x + insets.left, origin.y + insets.top, size.width - insets.left - insets.right,
            size.height - insets.top - insets.bottom};
  }
  Rect offset(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kit
