#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace kit {

enum class Edge { Left, Right, Top, Bottom, CenterX, CenterY };

// A small pin layout for cells: each rule puts one edge of a view at an edge of its parent or of a sibling,
// plus a constant (negative moves left or up). Without a width or height rule the view takes the natural size
// of its content, else its current size, or a sibling's width. Rules run when the parent lays out; setting an edge
// again replaces it.
class Pins {
 public:
  Pins& left(const Anchor& to, double constant = 0) { return set(Edge::Left, to, constant); }
  Pins& right(const Anchor& to, double constant = 0) { return set(Edge::Right, to, constant); }
  Pins& top(const Anchor& to, double constant = 0) { return set(Edge::Top, to, constant); }
  Pins& bottom(const Anchor& to, double constant = 0) { return set(Edge::Bottom, to, constant); }
  Pins& centerX(const Anchor& to, double constant = 0) { return set(Edge::CenterX, to, constant); }
  Pins& centerY(const Anchor& to, double constant = 0) { return set(Edge::CenterY, to, constant); }
  Pins& width(double width);
  Pins& height(double height);
  // The view takes the sibling's width as the sibling is laid out, unless rules on both its sides set the width.
  Pins& sameWidthAs(const std::shared_ptr<View>& sibling);
  void clear();

  // The views whose frames the rules read.
  std::vector<std::shared_ptr<View>> references() const;
  // The frame the rules give view inside container, reading the other views as they are now.
  Rect frameFor(const View& view, const View& container) const;

 private:
  struct Rule {
    Anchor to;
    double constant;
  };

  Pins& set(Edge edge, const Anchor& to, double constant);
  std::optional<double> place(Edge edge, const View& container) const;
  void solve(Edge low, Edge high, Edge middle, const View& container, double& origin, double& length) const;

  std::array<std::optional<Rule>, 6> rules_;
  std::optional<double> width_;
  std::optional<double> height_;
  std::weak_ptr<View> sameWidthAs_;
};

}  // namespace kit
