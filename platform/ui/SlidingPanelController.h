#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace kit {

// The edges of a container that a panel's frame reaches; a panel's frame stops short of an edge left out (below
// the status bar at the top, at the part of it that shows beside the top view at its inner side).
enum class PanelEdges : unsigned { None = 0, Top = 1u << 0, Left = 1u << 1, Bottom = 1u << 2, Right = 1u << 3 };
constexpr PanelEdges operator|(PanelEdges a, PanelEdges b) {
  return static_cast<PanelEdges>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(PanelEdges edges, PanelEdges edge) {
  return (static_cast<unsigned>(edges) & static_cast<unsigned>(edge)) != 0;
}
constexpr PanelEdges kAllPanelEdges = PanelEdges::Top | PanelEdges::Left | PanelEdges::Bottom | PanelEdges::Right;

// A top screen that slides sideways over two panels: slid right it uncovers the left panel and keeps a strip of
// itself in sight, slid left it uncovers a strip of the right panel. Its pan recognizer, added to a view of the
// top screen, follows a finger and settles at the nearest of the three places when it lifts. Only the top screen
// takes part in the appearance pass; a panel that is covered is hidden.
class SlidingPanelController : public ViewController {
 public:
  enum class Position { Centered, SlidRight, SlidLeft };

  // The top screen over the two panels; either panel may be none.
  static std::shared_ptr<SlidingPanelController> withPanels(std::shared_ptr<ViewController> top,
                                                            std::shared_ptr<ViewController> left,
                                                            std::shared_ptr<ViewController> right);

  std::string className() const override { return "SlidingPanelController"; }

  const std::shared_ptr<ViewController>& topViewController() const { return top_; }
  const std::shared_ptr<ViewController>& leftViewController() const { return left_; }
  const std::shared_ptr<ViewController>& rightViewController() const { return right_; }

  // How much of the top view stays in sight when it is slid right.
  double topPeekWhenSlidRight() const { return topPeek_; }
  void setTopPeekWhenSlidRight(double points);
  // How much of the right panel shows when the top view is slid left.
  double rightRevealWhenSlidLeft() const { return rightReveal_; }
  void setRightRevealWhenSlidLeft(double points);

  PanelEdges topEdges() const { return topEdges_; }
  void setTopEdges(PanelEdges edges);
  PanelEdges leftEdges() const { return leftEdges_; }
  void setLeftEdges(PanelEdges edges);
  PanelEdges rightEdges() const { return rightEdges_; }
  void setRightEdges(PanelEdges edges);

  // Follows a drag of the top view; attach it to the view that takes the finger.
  const std::shared_ptr<PanGestureRecognizer>& panGesture() const { return pan_; }

  Position position() const { return position_; }
  // Moves the top view to the place; animated, the move ends after a short slide.
  void slideTo(Position position, bool animated);

  std::shared_ptr<ViewController> visibleChild() const override { return top_; }
  void installVisibleChild() override;
  void loadView() override;

  static constexpr double kSlideDuration = 0.25;

 private:
  void layoutPanels();
  double offsetOf(Position position);
  void follow(double offset);
  void panned();
  Rect panelFrame(PanelEdges edges, bool leftSide);
  Rect topFrame(double offset);

  std::shared_ptr<ViewController> top_;
  std::shared_ptr<ViewController> left_;
  std::shared_ptr<ViewController> right_;
  std::shared_ptr<PanGestureRecognizer> pan_ = std::make_shared<PanGestureRecognizer>();
  double topPeek_ = 0;
  double rightReveal_ = 0;
  PanelEdges topEdges_ = kAllPanelEdges;
  PanelEdges leftEdges_ = kAllPanelEdges;
  PanelEdges rightEdges_ = kAllPanelEdges;
  Position position_ = Position::Centered;
  double offset_ = 0;    // the top view's left edge
  double panStart_ = 0;  // its left edge when the finger went down
};

}  // namespace kit
