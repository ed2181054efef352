/*
 * Computes a view's frame from per-edge rules, each an anchor (a view and one of its edges) plus a
 * constant. frameFor starts from the view's frame, applies its natural size, then a fixed width, a
 * sibling's width and a fixed height. It then solves each axis from the edge rules. Anchored views
 * are held weakly, and a rule whose view is gone is skipped.
 */
#include "platform/ui/Pins.h"

namespace kit {
namespace {

double edgeOf(const Rect& rect, Edge edge) {
  switch (edge) {
    case Edge::Left:
      return rect.minX();
    case Edge::Right:
      return rect.maxX();
    case Edge::Top:
      return rect.minY();
    case Edge::Bottom:
      return rect.maxY();
    case Edge::CenterX:
      return rect.midX();
    case Edge::CenterY:
      return rect.midY();
  }
  // This is reached only for a value outside the enumeration.
  return 0;
}

}  // namespace

Pins& Pins::set(Edge edge, const Anchor& to, double constant) {
  // The edge's enum value is the slot index, so a second rule for an edge overwrites the first.
  rules_[static_cast<std::size_t>(edge)] = Rule{to, constant};
  return *this;
}

Pins& Pins::width(double width) {
  width_ = width;
  return *this;
}

Pins& Pins::height(double height) {
  height_ = height;
  return *this;
}

Pins& Pins::sameWidthAs(const std::shared_ptr<View>& sibling) {
  sameWidthAs_ = sibling;
  return *this;
}

void Pins::clear() {
  *this = Pins();
}

std::vector<std::shared_ptr<View>> Pins::references() const {
  std::vector<std::shared_ptr<View>> views;
  for (const auto& rule : rules_) {
    if (!rule) continue;
    // Rules whose anchor view has expired contribute no reference.
    if (auto view = rule->to.view.lock()) views.push_back(std::move(view));
  }
  if (auto sibling = sameWidthAs_.lock()) views.push_back(std::move(sibling));
  return views;
}

std::optional<double> Pins::place(Edge edge, const View& container) const {
  const auto& rule = rules_[static_cast<std::size_t>(edge)];
  if (!rule) return std::nullopt;
  auto view = rule->to.view.lock();
  if (!view) return std::nullopt;
  // An anchor on the container reads its bounds. Any other view's bounds are converted into the
  // container's coordinates.
  const Rect rect = view.get() == &container ? container.bounds() : view->convertRectTo(view->bounds(), &container);
  return edgeOf(rect, rule->to.edge) + rule->constant;
}

// If both the low and high edges are pinned, they set origin and length. If one is pinned, the
// current length stays and it sets the origin. The centre is used only when neither edge is.
// Example: only a right edge at 300 with width 80 gives origin 220.
void Pins::solve(Edge low, Edge high, Edge middle, const View& container, double& origin, double& length) const {
  const auto start = place(low, container);
  const auto end = place(high, container);
  if (start && end) {
    origin = *start;
    length = *end - *start;
  } else if (start) {
    origin = *start;
  } else if (end) {
    origin = *end - length;
  } else if (auto centre = place(middle, container)) {
    origin = *centre - length / 2;
  }
}

Rect Pins::frameFor(const View& view, const View& container) const {
  Rect frame = view.frame();
  // Without a natural size the current size stays. A later width, sibling width or height
  // overrides the natural size per dimension.
  if (auto natural = view.naturalSize()) frame.size = *natural;
  if (width_) frame.size.width = *width_;
  // The sibling's width is read as it is now, so the sibling should be laid out first.
  if (auto sibling = sameWidthAs_.lock()) frame.size.width = sibling->frame().width();
  if (height_) frame.size.height = *height_;
  solve(Edge::Left, Edge::Right, Edge::CenterX, container, frame.origin.x, frame.size.width);
  solve(Edge::Top, Edge::Bottom, Edge::CenterY, container, frame.origin.y, frame.size.height);
  return frame;
}

}  // namespace kit
