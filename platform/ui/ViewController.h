#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationItem.h"

namespace kit {

class ScrollView;
class View;
class Window;
class NavigationController;
class TabBarController;

// The edges of a screen along which its view may run beneath its containers' translucent bars.
enum class RectEdge : unsigned {
  None = 0,
  Top = 1u << 0,
  Left = 1u << 1,
  Bottom = 1u << 2,
  Right = 1u << 3,
  All = Top | Left | Bottom | Right,
};
constexpr RectEdge operator|(RectEdge a, RectEdge b) {
  return static_cast<RectEdge>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(RectEdge edges, RectEdge edge) {
  return (static_cast<unsigned>(edges) & static_cast<unsigned>(edge)) != 0;
}

// A screen: owns a lazily loaded view and receives the appearance events while it is on show.
// Events come from the window's appearance pass, in the phone's order: old will-disappear, new will-appear,
// old did-disappear, new did-appear; only controllers that are (or were) on show get them.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // The screen's class name, for dumps and tests.
  virtual std::string className() const { return "ViewController"; }

  // Loads the view on first use: loadView, then viewDidLoad.
  const std::shared_ptr<View>& view();
  bool isViewLoaded() const { return view_ != nullptr; }

  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }

  NavigationItem& navigationItem() { return navigationItem_; }
  const std::string& title() const { return navigationItem_.title(); }
  void setTitle(std::string title) { navigationItem_.setTitle(std::move(title)); }

  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  // Under a translucent navigation bar (or over a visible tab bar) that the view runs beneath, a scroll view that
  // is the view's first subview gets the bars' heights added to its content and indicator insets, and keeps
  // its first row in sight: a view resting at its top edge stays there. Checked at every layout pass.
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollInsets_ = adjusts; }
  // Where a navigation stack lays the view out; read when the stack next places it.
  RectEdge edgesForExtendedLayout() const { return extendedEdges_; }
  void setEdgesForExtendedLayout(RectEdge edges) { extendedEdges_ = edges; }

  // Containment.
  std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;
  // The child a container shows now; none for a plain screen.
  virtual std::shared_ptr<ViewController> visibleChild() const { return nullptr; }
  // Puts the shown child's view into this controller's view (containers only).
  virtual void installVisibleChild() {}

  // Modal presentation, full screen. The outermost container of this screen presents; dismissing from any
  // screen inside a presented stack dismisses that stack.
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  void dismissViewController(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const;

  // The window this screen is in, through its ancestors and presenters; none when it is in none.
  std::shared_ptr<Window> window() const;
  // True between its will-appear and will-disappear events.
  bool isOnShow() const { return onShow_; }

 protected:
  void addChild(const std::shared_ptr<ViewController>& child);
  void removeChild(const std::shared_ptr<ViewController>& child);
  // Asks the window for an appearance pass after a change of what is on show.
  void setNeedsAppearanceUpdate() const;

 private:
  friend class Window;

  std::shared_ptr<ViewController> outermost();
  std::shared_ptr<ViewController> presentationHost();
  std::shared_ptr<ViewController> presentedAncestor();
  void fitScrollViewInsets();
  // How far the containers' bars reach over the view; none when it is not laid out in them.
  EdgeInsets barsOverView();

  std::shared_ptr<View> view_;
  NavigationItem navigationItem_;
  bool hidesBottomBarWhenPushed_ = false;
  bool adjustsScrollInsets_ = true;
  RectEdge extendedEdges_ = RectEdge::All;
  // The scroll view given the bars' insets, and what it was given, so a change moves it by the difference.
  std::weak_ptr<ScrollView> insetScrollView_;
  EdgeInsets barInsetsGiven_;
  bool onShow_ = false;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  std::weak_ptr<Window> window_;  // set on the window's root only
};

}  // namespace kit
