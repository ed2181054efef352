#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace kit {

class DrawContext;
class GestureRecognizer;
class Pins;
class View;
enum class Edge;

// How a view's content (an image, mostly) fills its bounds.
enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center, Top, Bottom, Left, Right };

// The parts of a view that stretch when its parent's size changes; the others keep their length.
enum class Autoresize : unsigned {
  None = 0,
  LeftMargin = 1u << 0,
  Width = 1u << 1,
  RightMargin = 1u << 2,
  TopMargin = 1u << 3,
  Height = 1u << 4,
  BottomMargin = 1u << 5,
};
constexpr Autoresize operator|(Autoresize a, Autoresize b) {
  return static_cast<Autoresize>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(Autoresize mask, Autoresize part) {
  return (static_cast<unsigned>(mask) & static_cast<unsigned>(part)) != 0;
}

// The drawn look of a view's backing layer.
struct Layer {
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor = Color::black();
  Color shadowColor = Color::black();
  Size shadowOffset{0, -3};
  double shadowOpacity = 0;
  double shadowRadius = 3;
};

// One place on a view's frame that pin layout rules refer to.
struct Anchor {
  std::weak_ptr<View> view;
  Edge edge;
};

// A node of the retained, headless view tree. A parent owns its children; a child refers to its parent weakly.
// Frames are in the parent's coordinates; the bounds origin shifts what a view shows (a scroll offset).
class View : public std::enable_shared_from_this<View> {
 public:
  using DrawHook = std::function<void(DrawContext&)>;

  View();
  explicit View(const Rect& frame);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // What the view is, for dumps: "View", "Label", "Button"...
  virtual std::string kind() const { return "View"; }
  // What else a dump shows of it: its text, state or image name; empty for a plain view.
  virtual std::string describe() const { return {}; }

  // The name of the field that holds the view (`buttonLogin`), so tests and scripts can reach it.
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Geometry. A change of size resizes the subviews by their autoresizing masks at once and asks for layout.
  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame);
  const Rect& bounds() const { return bounds_; }
  // Keeps the centre; a new origin only shifts the content.
  void setBounds(const Rect& bounds);
  Point center() const { return frame_.center(); }
  void setCenter(Point center);

  // Look.
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  Autoresize autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(Autoresize mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }

  // The tree. Adding a view that has a parent moves it (to the front when it is already a child here);
  // adding the view itself or one of its ancestors is ignored.
  std::shared_ptr<View> superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  bool isDescendantOf(const View& ancestor) const;

  // Depth-first, the view itself first.
  std::shared_ptr<View> viewWithTag(int tag);
  std::shared_ptr<View> viewWithIdentifier(const std::string& identifier);
  template <class T>
  std::shared_ptr<T> firstOfType() {
    if (auto self = std::dynamic_pointer_cast<T>(shared_from_this())) return self;
    for (const auto& child : subviews_) {
      if (auto found = child->firstOfType<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> allOfType() {
    std::vector<std::shared_ptr<T>> found;
    visit([&](View& view) {
      if (auto match = std::dynamic_pointer_cast<T>(view.shared_from_this())) found.push_back(std::move(match));
    });
    return found;
  }
  // Calls f for the view and every descendant, depth-first, front-most last.
  void visit(const std::function<void(View&)>& f);

  // The topmost ancestor (the view itself when it has no parent), and that ancestor when it is a window.
  std::shared_ptr<View> root();
  std::shared_ptr<View> window();
  virtual bool isWindow() const { return false; }

  // Coordinate conversion; a null view means the root's (the window's) coordinates.
  Point convertPointTo(Point point, const View* view) const;
  Point convertPointFrom(Point point, const View* view) const;
  Rect convertRectTo(const Rect& rect, const View* view) const;
  Rect convertRectFrom(const Rect& rect, const View* view) const;

  // Touches. hitTest takes a point in this view's coordinates and answers the front-most view that a finger
  // there reaches: none when this view is hidden, nearly transparent (alpha < 0.01), not interactive, or the
  // point lies outside its bounds.
  virtual std::shared_ptr<View> hitTest(Point point);
  virtual bool pointInside(Point point) const { return bounds_.contains(point); }
  bool receivesTouches() const { return !hidden_ && alpha_ >= 0.01 && userInteractionEnabled_; }
  // A completed tap that no control or gesture recognizer took, passed from the touched view up its ancestors
  // until one answers true (a table selects its row here). point is in this view's coordinates.
  virtual bool handleTap(const std::shared_ptr<View>& touched, Point point);

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // First responder: at most one per root (window); the one that takes the keyboard.
  virtual bool canBecomeFirstResponder() const { return false; }
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // The first responder of this view's root, if any.
  std::shared_ptr<View> currentFirstResponder() const;
  // Resigns the first responder when it is this view or one of its descendants; true when none is left.
  bool endEditing(bool force = true);

  // Called by Nib::load on every view it built, once the file's outlets and actions are connected.
  virtual void awakeFromNib() {}

  // Layout. setNeedsLayout marks the view; layoutIfNeeded runs, top-down: updateConstraints (once after
  // setNeedsUpdateConstraints), layoutSubviews, then the pin rules of the subviews.
  virtual void layoutSubviews() {}
  virtual void updateConstraints() {}
  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  void setNeedsUpdateConstraints() { needsUpdateConstraints_ = true; }
  void layoutIfNeeded();
  // Runs at every layout pass that reaches the view, before its own layout: a screen fits its view's scroll
  // insets to the bars over it here, whatever was added since.
  void setLayoutPassAction(std::function<void()> action) { layoutPassAction_ = std::move(action); }
  // The size the view would like within the given size; a plain view keeps its own.
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // The size the content asks for, if the content has one (a label's text, an image); pins use it.
  virtual std::optional<Size> naturalSize() const { return std::nullopt; }
  // Pin layout rules that place this view in its parent at layout time.
  Pins& pins();
  bool hasPins() const { return pins_ != nullptr; }
  Anchor anchor(Edge edge) { return {weak_from_this(), edge}; }

  // Animates changes: they take effect at once; completion(true) runs duration seconds later on the main loop.
  static void animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion = {});

  // Drawing: a hook for views that draw themselves (on a surface in the view's own coordinates, over its background
  // and content, under its subviews), and the flag that asks for a redraw.
  void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }
  const DrawHook& drawHook() const { return drawHook_; }
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }
  void clearNeedsDisplay() { needsDisplay_ = false; }

 protected:
  // Called after the frame or bounds changed (old values given), before the subviews are resized.
  virtual void boundsDidChange(const Rect& oldBounds) { (void)oldBounds; }
  // Called after the view joined or left a parent.
  virtual void didMoveToSuperview() {}
  // Called when the view became or stopped being its root's first responder.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
  // A view whose natural size changed tells its parent, which lays out again when the view has pins.
  void naturalSizeChanged();
  virtual void subviewNaturalSizeChanged(View& child);

 private:
  void detach();
  void attach(std::shared_ptr<View> view, std::size_t index);
  void insertNextTo(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling, std::size_t after);
  void resizeSubviews(Size oldSize);
  void applyPins();
  void changeGeometry(const Rect& frame, const Rect& bounds);
  Point toRoot(Point point) const;
  Point fromRoot(Point point) const;
  void resignFirstResponderWithin();
  const View* topmost() const;
  View* topmost();

  std::string identifier_;
  int tag_ = 0;
  Rect frame_;
  Rect bounds_;
  Color backgroundColor_;
  double alpha_ = 1.0;
  bool hidden_ = false;
  bool clipsToBounds_ = false;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  Layer layer_;
  bool userInteractionEnabled_ = true;
  Autoresize autoresizingMask_ = Autoresize::None;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  bool needsUpdateConstraints_ = true;
  bool needsDisplay_ = true;

  View* superview_ = nullptr;  // cleared by the parent's destructor; raw so children can be added in constructors
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::weak_ptr<View> firstResponder_;  // kept on the root only
  std::unique_ptr<Pins> pins_;
  DrawHook drawHook_;
  std::function<void()> layoutPassAction_;
};

}  // namespace kit
