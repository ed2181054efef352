/*
 * Runs console commands against an AppSession. A line is parsed into a Command, which act
 * dispatches to one handler per verb. Every command except Quit then settles the app and renumbers
 * the tappable views, so a Number target always refers to the screen after the last command.
 * Targets are resolved in one of three ways: by shown text (preferring a view that can take the
 * action), by identifier (the last match), or by number into the stored tappables. Before each
 * acting command, the current HUD history length is recorded, so expect can match HUD messages
 * shown since that action.
 */
#include "cli/CommandInterpreter.h"

#include <algorithm>

#include "app/UnopenedScreens.h"
#include "cli/AppSession.h"
#include "cli/CommandParser.h"
#include "frame/ICTabBarController.h"
#include "platform/device/DesktopScannerClient.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScreenDump.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace shop::cli {

namespace {

using kit::testing::ScreenDump;
using Verb = Command::Verb;

Outcome failed(std::string message) {
  return {.ok = false, .message = std::move(message)};
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Formats a target for messages: text in quotes, a name with "@", a number as digits. The return
// after the switch covers values outside the enum.
std::string describe(const Target& target) {
  switch (target.kind) {
    case Target::Kind::Text:
      return quoted(target.text);
    case Target::Kind::Name:
      return "@" + target.text;
    case Target::Kind::Number:
      return std::to_string(target.number);
  }
  return {};
}

std::string notOnScreen(const Target& target) {
  if (target.kind == Target::Kind::Number) return "no item " + describe(target) + " on the screen last shown";
  return "nothing on screen matches " + describe(target);
}

// The visible scroll views, back to front.
void collectLists(const std::shared_ptr<kit::View>& view, std::vector<std::shared_ptr<kit::ScrollView>>& out) {
  // A hidden view prunes its whole subtree, so scroll views inside it are never collected.
  if (!ScreenDump::isVisible(*view)) return;
  if (auto list = std::dynamic_pointer_cast<kit::ScrollView>(view)) out.push_back(list);
  for (const auto& child : view->subviews()) collectLists(child, out);
}

// Starts at the view itself, so a scroll view counts as its own enclosing list. Returns null when
// no ancestor is a scroll view.
std::shared_ptr<kit::ScrollView> enclosingList(std::shared_ptr<kit::View> view) {
  for (; view; view = view->superview()) {
    if (auto list = std::dynamic_pointer_cast<kit::ScrollView>(view)) return list;
  }
  return nullptr;
}

// Whether a screen of the class shows any of its view, among the root, its children and what is presented.
bool shownController(const std::shared_ptr<kit::ViewController>& controller, const std::string& className) {
  if (!controller) return false;
  // isViewLoaded is checked before view() is read. The search goes on through the child
  // controllers, then the presented controller.
  if (controller->className() == className && controller->isViewLoaded() &&
      ScreenDump::isVisible(*controller->view())) {
    return true;
  }
  const auto& children = controller->children();
  return std::any_of(children.begin(), children.end(), [&](const auto& c) { return shownController(c, className); }) ||
         shownController(controller->presentedViewController(), className);
}

bool shownScreen(const kit::Window& window, const std::string& className) {
  return shownController(window.rootViewController(), className);
}

}  // namespace

CommandInterpreter::CommandInterpreter(AppSession& session, ScreenShots shots)
    : session_(session), shots_(std::move(shots)) {
  // Numbered at construction, so "tap 1" works before any command has run.
  numberTappables();
}

Outcome CommandInterpreter::run(std::string_view line) {
  try {
    const auto command = CommandParser::parse(line);
    // A line that parses to no command gives a default Outcome. A malformed line becomes a failed
    // outcome carrying the parser's message.
    return command ? run(*command) : Outcome{};
  } catch (const CommandError& error) {
    return failed(error.what());
  }
}

Outcome CommandInterpreter::run(const Command& command) {
  // Leaving never waits for the app to come to rest: a reply that drips for minutes must not hold the program.
  if (command.verb == Verb::Quit) return {.quit = true};
  // Expect, Dump and Shot leave the mark alone, so several expects after one action all check the
  // HUD messages of that action.
  const bool acts = command.verb != Verb::Expect && command.verb != Verb::Dump && command.verb != Verb::Shot;
  if (acts) hudMark_ = kit::ProgressHud::shared().history().size();
  auto outcome = act(command);
  // The app is settled after every command, failed ones too. A timeout replaces only a successful
  // outcome, so an earlier failure message survives.
  if (!session_.settle() && outcome.ok) {
    outcome = failed("the app did not come to rest within " + std::to_string(int(AppSession::kSettleLimit)) + " s");
  }
  // Renumbered after settling, so the numbers match what the next dump shows.
  numberTappables();
  return outcome;
}

Outcome CommandInterpreter::act(const Command& command) {
  auto& driver = session_.driver();
  switch (command.verb) {
    case Verb::Tap:
      return tap(command);
    case Verb::Type:
      return type(command);
    case Verb::Return:
      return driver.pressReturn() ? Outcome{} : failed("no field takes the return key now");
    case Verb::Back:
      return back();
    case Verb::Tab:
      // The tab number travels in the x field.
      return tab(static_cast<int>(command.x));
    case Verb::Pull:
      return refresh(true);
    case Verb::More:
      return refresh(false);
    case Verb::Drag:
      return drag(command);
    case Verb::Scroll:
      return scroll(command);
    case Verb::Wait:
      return {};
    case Verb::Advance:
      // Whether the loop came to rest is judged by the settle that run does after act.
      session_.advance(command.x);
      return {};
    case Verb::Answer:
      return answer(command);
    case Verb::NoCamera:
      session_.scanner().setHasCamera(false);
      return {};
    case Verb::Push:
      return session_.deliverPush(command.text) ? Outcome{} : failed("the push message could not be spooled");
    case Verb::Dump:
      return {.showScreen = true};
    case Verb::Shot:
      return shot(command.text);
    case Verb::Expect:
      return expect(command);
    case Verb::Open:
      return open(command.text);
    case Verb::Quit:
      return {.quit = true};
  }
  return {};
}

Outcome CommandInterpreter::tap(const Command& command) {
  // An alert or action sheet on show takes the tap on one of its buttons, named by its title.
  if (const auto& alerts = kit::Alert::shown(); !alerts.empty() && command.target->kind == Target::Kind::Text) {
    const auto& alert = alerts.back();
    const auto& titles = alert->buttonTitles();
    if (auto found = std::find(titles.begin(), titles.end(), command.target->text); found != titles.end()) {
      alert->answer(static_cast<int>(found - titles.begin()));
      return {};
    }
  }
  const auto view = resolveFor(*command.target, Verb::Tap);
  if (!view) return failed(notOnScreen(*command.target));
  if (!session_.driver().tap(view)) {
    return failed("a finger cannot tap " + describe(*command.target) + " (covered, disabled or behind a HUD)");
  }
  return {};
}

Outcome CommandInterpreter::type(const Command& command) {
  const auto view = resolveFor(*command.target, Verb::Type);
  if (!view) return failed(notOnScreen(*command.target));
  const auto field = std::dynamic_pointer_cast<kit::TextField>(view);
  if (!field) return failed(describe(*command.target) + " is no text field");
  if (!session_.driver().type(field, command.text)) {
    return failed("cannot type into " + describe(*command.target) + " (covered, or it refused the text)");
  }
  return {};
}

Outcome CommandInterpreter::back() {
  // The two button lists are joined and tried from the end, so navigationBack views come before
  // navLeftButton ones. The first one the driver can tap wins.
  auto buttons = named("navLeftButton");
  const auto system = named("navigationBack");
  buttons.insert(buttons.end(), system.begin(), system.end());
  for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
    if (session_.driver().tap(*button)) return {};
  }
  return failed("no back button a finger can reach");
}

Outcome CommandInterpreter::tab(int number) {
  const auto tabs = std::dynamic_pointer_cast<ICTabBarController>(session_.window()->rootViewController());
  if (!tabs) return failed("the tab bar is not on screen");
  const auto& buttons = tabs->arrayButton();
  // Tabs are numbered from 1; with three tabs, "tab 4" fails with "there are tabs 1 to 3".
  if (number < 1 || static_cast<std::size_t>(number) > buttons.size()) {
    return failed("tab " + std::to_string(number) + ": there are tabs 1 to " + std::to_string(buttons.size()));
  }
  if (!session_.driver().tap(buttons[number - 1])) return failed("a finger cannot reach the tab bar");
  return {};
}

Outcome CommandInterpreter::refresh(bool header) {
  // A pull looks for a list with a refresh header, load-more for one with a refresh footer. In
  // both cases the front-most list found is used.
  const auto list = refreshingList(header);
  const char* what = header ? "pull to refresh" : "load more";
  if (!list) return failed(std::string("no list on screen can ") + what);
  auto& driver = session_.driver();
  if (!(header ? driver.pull(list) : driver.loadMore(list))) return failed(std::string("cannot ") + what + " now");
  return {};
}

Outcome CommandInterpreter::drag(const Command& command) {
  // Drag and scroll use plain resolve, so a text target takes the driver's own find result, not
  // the action-aware choice.
  const auto view = resolve(*command.target);
  if (!view) return failed(notOnScreen(*command.target));
  if (!session_.driver().pan(view, command.x, command.y)) {
    return failed("nothing took the drag on " + describe(*command.target));
  }
  return {};
}

Outcome CommandInterpreter::scroll(const Command& command) {
  const auto view = resolve(*command.target);
  if (!view) return failed(notOnScreen(*command.target));
  const auto list = enclosingList(view);
  if (!list) return failed(describe(*command.target) + " is not in a scrolling list");
  if (!session_.driver().scroll(list, command.x, command.y)) return failed("cannot scroll now");
  return {};
}

Outcome CommandInterpreter::answer(const Command& command) {
  if (!session_.prompter().answer(command.topic, command.choice)) {
    return failed("no " + command.topic + " question waits for an answer");
  }
  return {};
}

Outcome CommandInterpreter::shot(const std::string& name) {
  const auto file = shots_.take(*session_.window(), name);
  // An empty path from the shot taker means nothing was written. On success, the file path is the
  // outcome's message.
  if (file.empty()) return failed("cannot write the picture " + name);
  return {.message = file.string()};
}

Outcome CommandInterpreter::open(const std::string& className) {
  const auto* screen = unopenedScreen(className);
  if (!screen) {
    std::string names;
    // An unknown class name lists every screen open can take, each with how it is opened.
    for (const auto& row : unopenedScreens())
      names += "\n  " + std::string(row.className) + ": " + std::string(row.how);
    return failed("open takes a screen nothing in the app opens:" + names);
  }
  screen->open();
  // A loop that does not come to rest is left for run's own settle check to report, not judged
  // here.
  if (!session_.settle()) return {};
  // Success is judged by the screen's shownClass, which need not equal the name typed.
  if (!shownScreen(*session_.window(), std::string(screen->shownClass()))) return failed(className + " did not open");
  return {};
}

Outcome CommandInterpreter::expect(const Command& command) const {
  if (!command.target) {
    // Without a target, any of three sources passes: text the driver shows, the placeholder of an
    // empty field, or a HUD message since the last acting command.
    if (session_.driver().shows(command.text) || showsPlaceholder(command.text) || hudShowed(command.text)) return {};
    return failed("expected " + quoted(command.text) + " on screen");
  }
  const auto views = named(command.target->text);
  if (views.empty())
    return failed("expected @" + command.target->text + " to show " + quoted(command.text) +
                  ", but it is not on screen");
  std::vector<std::string> shown;
  for (const auto& view : views) {
    if (ScreenDump::shownText(*view) == command.text) return {};
    shown.push_back(quoted(ScreenDump::shownText(*view)));
  }
  std::string list;
  // Every view with the identifier is reported, giving for example: it shows "a", "b".
  for (const auto& text : shown) list += (list.empty() ? "" : ", ") + text;
  return failed("expected @" + command.target->text + " to show " + quoted(command.text) + ", it shows " + list);
}

std::shared_ptr<kit::View> CommandInterpreter::resolve(const Target& target) const {
  switch (target.kind) {
    case Target::Kind::Text:
      return session_.driver().find(target.text);
    case Target::Kind::Name: {
      const auto views = named(target.text);
      return views.empty() ? nullptr : views.back();
    }
    case Target::Kind::Number: {
      // A number of 0 wraps around to the largest size_t and fails the bounds check, giving null.
      // A view released since numbering also gives null through lock().
      const auto index = static_cast<std::size_t>(target.number - 1);
      return index < tappables_.size() ? tappables_[index].lock() : nullptr;
    }
  }
  return nullptr;
}

// Among every view matching the text, it takes the last one that can act: a text field for Type, a
// tappable view for anything else. When none can act, the last match is still returned, so the
// caller's driver call reports why it failed.
std::shared_ptr<kit::View> CommandInterpreter::resolveFor(const Target& target, Command::Verb verb) const {
  if (target.kind != Target::Kind::Text) return resolve(target);
  const auto views = session_.driver().findAll(target.text);
  if (views.empty()) return nullptr;
  const auto tappables = session_.driver().tappables();
  const auto takesAction = [&](const std::shared_ptr<kit::View>& view) {
    if (verb == Verb::Type) return std::dynamic_pointer_cast<kit::TextField>(view) != nullptr;
    return std::find(tappables.begin(), tappables.end(), view) != tappables.end();
  };
  const auto found = std::find_if(views.rbegin(), views.rend(), takesAction);
  return found == views.rend() ? views.back() : *found;
}

std::vector<std::shared_ptr<kit::View>> CommandInterpreter::named(const std::string& identifier) const {
  auto views = session_.driver().findAll(identifier);
  // findAll may return views that match in other ways, so only exact identifier matches are kept.
  std::erase_if(views, [&](const auto& view) { return view->identifier() != identifier; });
  return views;
}

std::shared_ptr<kit::ScrollView> CommandInterpreter::refreshingList(bool header) const {
  std::vector<std::shared_ptr<kit::ScrollView>> lists;
  collectLists(session_.window(), lists);
  auto found = std::find_if(lists.rbegin(), lists.rend(), [header](const auto& list) {
    return header ? list->refreshHeader() != nullptr : list->refreshFooter() != nullptr;
  });
  return found == lists.rend() ? nullptr : *found;
}

bool CommandInterpreter::showsPlaceholder(const std::string& text) const {
  const auto views = session_.driver().findAll(text);
  return std::any_of(views.begin(), views.end(), [&](const auto& view) {
    return ScreenDump::shownText(*view).empty() && ScreenDump::placeholder(*view) == text;
  });
}

bool CommandInterpreter::hudShowed(const std::string& text) const {
  const auto& history = kit::ProgressHud::shared().history();
  // Events before the mark are skipped; min keeps the start in range if the history is shorter
  // than the mark. Dismissal events never count as showing text.
  return std::any_of(history.begin() + std::min(hudMark_, history.size()), history.end(), [&](const auto& event) {
    return event.kind != kit::ProgressHud::Kind::Dismissed && event.text == text;
  });
}

std::string CommandInterpreter::screen() const {
  return session_.driver().dump(true);
}

void CommandInterpreter::numberTappables() {
  tappables_.clear();
  // Views are kept by lock-able references, so a stored number does not keep a view alive after
  // the app drops it.
  for (const auto& view : session_.driver().tappables()) tappables_.push_back(view);
}

}  // namespace shop::cli
