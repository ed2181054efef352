#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace kit {
class View;
class Window;
}  // namespace kit

namespace kit::testing {

// The visible screen as indented text: one line per view a person could see (kind, identifier, frame in window
// points, text, state, image name), then the HUD and any alert. Stable enough to compare in tests.
class ScreenDump {
 public:
  // numberTappables prefixes "[N]" to every view a finger can reach, in tappables() order.
  static std::string dump(const Window& window, bool numberTappables = false);
  // Views a finger can reach and that do something with a tap, in the order the dump lists them.
  static std::vector<std::shared_ptr<View>> tappables(const Window& window);

  // The part of the view a person sees, in window coordinates: empty when it or an ancestor is hidden or
  // transparent, or when it lies outside a clipping ancestor or the window.
  static Rect visibleRect(const View& view);
  static bool isVisible(const View& view) { return !visibleRect(view).isEmpty(); }
  // The text a view shows: a label's, a button's title, a field's text, a bar's title.
  static std::string shownText(const View& view);
  static std::string placeholder(const View& view);
  static std::string imageName(const View& view);
  static bool isTappable(const View& view);
};

}  // namespace kit::testing
