/*
 * Renders the window's view tree as indented text. A depth-first walk keeps only views with a
 * non-empty visibleRect and numbers the tappable ones in the order met, then the HUD and alerts on
 * show are appended. visibleRect, shownText, placeholder and imageName are also what Driver
 * matches queries against, so a dump and a test's queries see the same views. A control ends the
 * walk at itself: its inner labels and images are reported through the control's own description.
 */
#include "platform/testing/ScreenDump.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/image/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace kit::testing {

namespace {

Rect intersection(const Rect& a, const Rect& b) {
  const double x0 = std::max(a.minX(), b.minX());
  const double y0 = std::max(a.minY(), b.minY());
  const double x1 = std::min(a.maxX(), b.maxX());
  const double y1 = std::min(a.maxY(), b.maxY());
  // Rectangles that only touch, or do not meet, give an empty one.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::string number(double value) {
  std::ostringstream out;
  // Rounded to one decimal so small layout noise does not change the text: 12.34 prints 12.3, and
  // 100.0 prints 100.
  out << std::round(value * 10) / 10;
  return out.str();
}

std::string frameText(const Rect& r) {
  return "(" + number(r.x()) + "," + number(r.y()) + "," + number(r.width()) + "," + number(r.height()) + ")";
}

// Controls draw their own parts; their inner labels and images are not listed apart.
bool listsChildren(const View& view) {
  return dynamic_cast<const Control*>(&view) == nullptr;
}

struct Walker {
  std::ostringstream out;
  std::vector<std::shared_ptr<View>> tappables;
  bool numbered = false;

  void walk(const std::shared_ptr<View>& view, int depth) {
    const Rect shown = ScreenDump::visibleRect(*view);
    // An invisible view is left out with its whole subtree, so a subview sticking out of an empty,
    // unclipped parent is not listed.
    if (shown.isEmpty()) return;
    std::string prefix;
    if (ScreenDump::isTappable(*view)) {
      tappables.push_back(view);
      // Numbers start at 1 and follow the pre-order walk, so [N] is entry N-1 of tappables().
      if (numbered) prefix = "[" + std::to_string(tappables.size()) + "] ";
    }
    out << std::string(depth * 2, ' ') << prefix << view->kind();
    if (!view->identifier().empty()) out << " @" << view->identifier();
    out << " " << frameText(view->convertRectTo(view->bounds(), nullptr));
    if (auto extra = view->describe(); !extra.empty()) out << " " << extra;
    out << "\n";
    if (!listsChildren(*view)) return;
    for (const auto& child : view->subviews()) walk(child, depth + 1);
  }
};

void dumpOverlays(std::ostringstream& out) {
  const auto& hud = ProgressHud::shared();
  if (hud.isVisible()) {
    static constexpr const char* kKinds[] = {"progress", "success", "error", "dismissed"};
    // kKinds is indexed by the kind's enumerator value, so it must list the kinds in their
    // declaration order.
    out << "HUD " << kKinds[static_cast<int>(hud.kind())] << " \"" << hud.text() << "\""
        << (hud.isBlocking() ? " blocking" : "") << "\n";
  }
  for (const auto& alert : Alert::shown()) {
    out << "Alert \"" << alert->title() << "\" \"" << alert->message() << "\"";
    for (std::size_t i = 0; i < alert->buttonTitles().size(); ++i)
      out << " [" << i << ":" << alert->buttonTitles()[i] << "]";
    out << "\n";
  }
}

}  // namespace

Rect ScreenDump::visibleRect(const View& view) {
  Rect shown = view.convertRectTo(view.bounds(), nullptr);
  for (const View* v = &view; v; v = v->superview().get()) {
    // An alpha under 0.01 counts as transparent.
    if (v->isHidden() || v->alpha() < 0.01) return {};
    const bool isRoot = v->superview() == nullptr;
    if (isRoot && !v->isWindow()) return {};  // not in a window
    // The view's own bounds never clip it; each clipping ancestor and the window do. For example,
    // a 100 by 100 view at (0,620) in a 667-high window keeps (0,620,100,47).
    if (v != &view && (v->clipsToBounds() || isRoot))
      shown = intersection(shown, v->convertRectTo(v->bounds(), nullptr));
    if (shown.isEmpty()) return {};
  }
  return shown;
}

std::string ScreenDump::shownText(const View& view) {
  if (auto label = dynamic_cast<const Label*>(&view)) return label->text();
  if (auto button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
  if (auto field = dynamic_cast<const TextField*>(&view)) return field->text();
  if (auto text = dynamic_cast<const TextView*>(&view)) return text->text();
  return {};
}

std::string ScreenDump::placeholder(const View& view) {
  if (auto field = dynamic_cast<const TextField*>(&view)) return field->placeholder();
  return {};
}

std::string ScreenDump::imageName(const View& view) {
  std::shared_ptr<Image> image;
  if (auto imageView = dynamic_cast<const ImageView*>(&view)) image = imageView->image();
  // A button's image replaces any match from the image view check, and its foreground image is
  // preferred to its background.
  if (auto button = dynamic_cast<const Button*>(&view)) {
    image = button->currentImage();
    if (!image) image = button->currentBackgroundImage();
  }
  return image ? image->name() : std::string{};
}

bool ScreenDump::isTappable(const View& view) {
  // Checks run in order. Interaction turned off rules a view out, and a control is tappable
  // exactly when enabled. A kind ending in Cell is tappable. Any other view must not fill its
  // parent and must carry a tap recognizer.
  if (!view.isUserInteractionEnabled()) return false;
  if (auto control = dynamic_cast<const Control*>(&view)) return control->isEnabled();
  if (view.kind().ends_with("Cell")) return true;
  const bool fillsItsParent = view.superview() && view.frame().size == view.superview()->bounds().size;
  if (fillsItsParent) return false;  // a screen-wide tap (closing the keyboard) is nothing to aim at
  return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(),
                     [](const auto& r) { return r->kind() == "TapGestureRecognizer"; });
}

std::string ScreenDump::dump(const Window& window, bool numberTappables) {
  Walker walker;
  walker.numbered = numberTappables;
  // The cast only removes const from the Window reference so the walker gets a shared_ptr.
  // shared_from_this needs the window to be owned by one.
  auto root = std::const_pointer_cast<View>(window.shared_from_this());
  walker.walk(root, 0);
  dumpOverlays(walker.out);
  return walker.out.str();
}

std::vector<std::shared_ptr<View>> ScreenDump::tappables(const Window& window) {
  Walker walker;
  // numbered stays false, but the order is the same one dump(true) numbers.
  walker.walk(std::const_pointer_cast<View>(window.shared_from_this()), 0);
  return walker.tappables;
}

}  // namespace kit::testing
