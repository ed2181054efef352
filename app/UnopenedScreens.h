#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class ViewController;
}

namespace shop {

// The screens nothing in the app opens, each with the way it would open, so they can be seen and driven from
// outside (the shop program's `open`). A screen of another part of the app joins with a row here.
struct UnopenedScreen {
  std::string_view className;
  std::string_view how;  // a few words for the console's help
  std::function<void()> open;
  // The screen on show once it opened, when it is not the class itself (a helper shows another's screen).
  std::string_view shows = {};

  std::string_view shownClass() const { return shows.empty() ? className : shows; }
};

const std::vector<UnopenedScreen>& unopenedScreens();
// The row of the class name; none when the table has no such screen.
const UnopenedScreen* unopenedScreen(std::string_view className);

// Ways to open: pushed onto the navigation stack on show nearest the top (the current tab's), or presented over
// the top screen inside a navigation stack of its own.
void pushOnCurrentStack(std::shared_ptr<kit::ViewController> screen);
void presentOverTop(std::shared_ptr<kit::ViewController> screen);

}  // namespace shop
