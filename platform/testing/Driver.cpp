/*
 * Drives the app for tests through one window, as a person would. Each query first lays the window
 * out, then gathers the views that ScreenDump counts as visible and matches them against the
 * query. Each action first checks visibility and the TouchDispatch screen blocker, and checks
 * hit-testing where a finger would land. It then hands a touch to TouchDispatch or calls the view
 * directly. Typing goes key by key into the TextField that is first responder, after a tap has
 * focused it. Time is left to the main RunLoop, which tests run between actions.
 */
#include "platform/testing/Driver.h"

#include "platform/core/RunLoop.h"
#include "platform/testing/ScreenDump.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchDispatch.h"
#include "platform/ui/Window.h"

namespace kit::testing {

namespace {

// Gathers every view with a non-empty visibleRect, depth first and parents before children. An
// invisible view ends the walk there, so its subviews are never looked at. The order puts later
// siblings and descendants after earlier views, which find relies on.
void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out) {
  if (!ScreenDump::isVisible(*view)) return;
  out.push_back(view);
  if (dynamic_cast<const Control*>(view.get())) return;  // a control's title and image are the control
  for (const auto& child : view->subviews()) collect(child, out);
}

// The characters of a UTF-8 text, one keystroke each.
std::vector<std::string> keystrokes(const std::string& text) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, 0xC0 to 0xDF two, 0xE0 to 0xEF
    // three, 0xF0 and up four. A stray continuation byte is a key of its own. For "aé", 'a' is one
    // key and the two bytes of 'é' make one more.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    keys.push_back(text.substr(i, length));
    i += length;
  }
  return keys;
}

bool typeInto(TextField& field, const std::string& text) {
  bool all = true;
  // The insert comes before the && so a refused key does not stop later keys from being typed. The
  // result is false if any key was refused.
  for (const auto& key : keystrokes(text)) all = field.insertText(key) && all;
  return all;
}

}  // namespace

Driver::Driver(std::shared_ptr<Window> window) : window_(std::move(window)) {}

Driver::Driver() : Driver(Window::keyWindow()) {}

std::vector<std::shared_ptr<View>> Driver::findAll(const std::string& query) const {
  window_->layoutIfNeeded();
  std::vector<std::shared_ptr<View>> visible;
  collect(window_, visible);
  using Reader = std::string (*)(const View&);
  // Readers run in priority order, and the first one that matches any view decides. A view whose
  // identifier equals the query hides every view whose text merely equals it.
  const Reader readers[] = {[](const View& v) { return v.identifier(); }, ScreenDump::shownText,
                            ScreenDump::placeholder, ScreenDump::imageName};
  for (auto read : readers) {
    std::vector<std::shared_ptr<View>> found;
    for (const auto& view : visible) {
      if (read(*view) == query) found.push_back(view);
    }
    if (!found.empty()) return found;
  }
  return {};
}

std::shared_ptr<View> Driver::find(const std::string& query) const {
  auto found = findAll(query);
  // Because collect lists later siblings and descendants after earlier views, the back of the list
  // is the one drawn over the rest.
  return found.empty() ? nullptr : found.back();  // the front-most
}

bool Driver::shows(const std::string& text) const {
  window_->layoutIfNeeded();
  // The HUD's text is checked apart from the view walk. Only shown text counts here, not
  // identifiers, placeholders or image names.
  const auto& hud = ProgressHud::shared();
  if (hud.isVisible() && hud.text() == text) return true;
  std::vector<std::shared_ptr<View>> visible;
  collect(window_, visible);
  for (const auto& view : visible) {
    if (ScreenDump::shownText(*view) == text) return true;
  }
  return false;
}

std::vector<std::shared_ptr<View>> Driver::tappables() const {
  window_->layoutIfNeeded();
  return ScreenDump::tappables(*window_);
}

bool Driver::tap(const std::shared_ptr<View>& view) {
  if (!view) return false;
  window_->layoutIfNeeded();  // a pending layout may still move it, as a scroll view's insets do
  const Rect shown = ScreenDump::visibleRect(*view);
  // The tap aims at the centre of the part a person sees, so a view half outside a clipping parent
  // is still hit on its visible half.
  if (shown.isEmpty() || TouchDispatch::screenBlocked()) return false;
  const Point point = shown.center();
  auto hit = window_->hitTest(point);
  // hitTest at that point must answer the view itself or one of its descendants. A hit on anything
  // else means another view would take the touch.
  if (!hit || (hit != view && !hit->isDescendantOf(*view))) return false;  // something covers it
  return tapAt(point);
}

bool Driver::tapAt(Point point) {
  const auto result = TouchDispatch::tap(*window_, point);
  using Outcome = TouchDispatch::Outcome;
  // Any outcome other than these three counts as done.
  return result.outcome != Outcome::Blocked && result.outcome != Outcome::Missed && result.outcome != Outcome::Refused;
}

bool Driver::type(const std::shared_ptr<TextField>& field, const std::string& text) {
  if (!field || !ScreenDump::isVisible(*field)) return false;
  // A field already being edited is typed into at once. Otherwise a tap must focus it first, and a
  // field that cannot be tapped gets no text.
  if (!field->isFirstResponder() && !tap(field)) return false;
  return typeInto(*field, text);
}

bool Driver::type(const std::string& query, const std::string& text) {
  return type(find<TextField>(query), text);
}

bool Driver::pressReturn() {
  auto field = editingField();
  return field && field->pressReturn();
}

bool Driver::typeIntoFirstResponder(const std::string& text) {
  auto field = editingField();
  return field && typeInto(*field, text);
}

bool Driver::deleteBackward() {
  auto field = editingField();
  return field && field->deleteBackward();
}

std::shared_ptr<TextField> Driver::editingField() const {
  // Null when nothing is first responder or when it is not a TextField, so pressReturn,
  // typeIntoFirstResponder and deleteBackward then answer false.
  return std::dynamic_pointer_cast<TextField>(window_->currentFirstResponder());
}

bool Driver::pan(const std::shared_ptr<View>& view, double dx, double dy, int steps) {
  if (!view) return false;
  window_->layoutIfNeeded();
  const Rect shown = ScreenDump::visibleRect(*view);
  if (shown.isEmpty()) return false;
  return dragFrom(shown.center(), dx, dy, steps);
}

bool Driver::dragFrom(Point from, double dx, double dy, int steps) {
  if (TouchDispatch::screenBlocked()) return false;
  std::vector<Point> path;
  // Points are spaced evenly after the start, which is not itself in the path. From (100,200) with
  // dy -300 in 3 steps the path is (100,100), (100,0), (100,-100). With steps 0 it is empty.
  for (int i = 1; i <= steps; ++i) path.push_back({from.x + dx * i / steps, from.y + dy * i / steps});
  const auto result = TouchDispatch::pan(*window_, from, path);
  return result.outcome == TouchDispatch::Outcome::Recognized;
}

bool Driver::pull(const std::shared_ptr<ScrollView>& scrollView) {
  if (!scrollView || !scrollView->refreshHeader() || !ScreenDump::isVisible(*scrollView)) return false;
  if (TouchDispatch::screenBlocked()) return false;
  // The header is told it was pulled directly rather than through a simulated drag, so no layout
  // or hit test is involved.
  scrollView->refreshHeader()->pulled();
  return true;
}

bool Driver::loadMore(const std::shared_ptr<ScrollView>& scrollView) {
  if (!scrollView || !scrollView->refreshFooter() || !ScreenDump::isVisible(*scrollView)) return false;
  if (TouchDispatch::screenBlocked()) return false;
  scrollView->refreshFooter()->pulled();
  return true;
}

bool Driver::scroll(const std::shared_ptr<ScrollView>& scrollView, double dx, double dy) {
  if (!scrollView || !ScreenDump::isVisible(*scrollView) || TouchDispatch::screenBlocked()) return false;
  window_->layoutIfNeeded();  // from where its insets leave it
  // A drag by the offset, then its end, as one finger lifted at the far point.
  scrollView->dragBy(dx, dy);
  scrollView->endDragging();
  return true;
}

ProgressHud& Driver::hud() const {
  return ProgressHud::shared();
}

std::shared_ptr<ViewController> Driver::topViewController() const {
  auto top = window_->topViewController();
  return top;
}

std::vector<std::string> Driver::navigationStack() const {
  std::vector<std::string> names;
  auto top = window_->topViewController();
  auto nav = top ? top->navigationController() : nullptr;
  // Without a navigation controller the stack is the top controller alone, or empty when there is
  // none.
  if (!nav) return top ? std::vector<std::string>{top->className()} : names;
  for (const auto& c : nav->viewControllers()) names.push_back(c->className());
  return names;
}

std::string Driver::dump(bool numberTappables) const {
  window_->layoutIfNeeded();
  return ScreenDump::dump(*window_, numberTappables);
}

bool Driver::runUntilIdle(double wallLimit) {
  // Time is the main run loop's; wallLimit is passed on as its limit on real time.
  return RunLoop::main()->runUntilIdle(wallLimit);
}

bool Driver::runUntil(const std::function<bool()>& done, double wallLimit) {
  return RunLoop::main()->runUntil(done, wallLimit);
}

void Driver::advance(double seconds) {
  RunLoop::main()->advance(seconds);
}

}  // namespace kit::testing
