#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"
#include "cli/ScreenShots.h"

namespace kit {
class ScrollView;
class View;
}  // namespace kit

namespace shop::cli {

class AppSession;

// What became of one command.
struct Outcome {
  bool ok = true;
  std::string message;      // an error, or what the command wrote (the file of a shot)
  bool showScreen = false;  // the command asked for the screen
  bool quit = false;
};

// Runs the console's commands on the app, acting as a person through the test driver; any front end (the console,
// a script, a window) feeds it lines. After every command the main loop settles and the screen's tappable items
// are numbered afresh: N in a target means the N-th of them, as screen() lists them. `expect "TEXT"` also takes the
// placeholder of an empty field, and a HUD text that came and went during the last command that acted on the app (a
// person saw it flash by).
class CommandInterpreter {
 public:
  explicit CommandInterpreter(AppSession& session, ScreenShots shots = ScreenShots());

  // Parses and runs one line; a blank or comment line does nothing.
  Outcome run(std::string_view line);
  Outcome run(const Command& command);

  // The screen as text with the tappable items numbered, the HUD and any alert after it.
  std::string screen() const;
  const ScreenShots& shots() const { return shots_; }

 private:
  Outcome act(const Command& command);
  Outcome tap(const Command& command);
  Outcome type(const Command& command);
  Outcome back();
  Outcome tab(int number);
  Outcome refresh(bool header);
  Outcome drag(const Command& command);
  Outcome scroll(const Command& command);
  Outcome answer(const Command& command);
  Outcome shot(const std::string& name);
  Outcome open(const std::string& className);
  Outcome expect(const Command& command) const;

  std::shared_ptr<kit::View> resolve(const Target& target) const;
  // As resolve; when several views show the text, the front-most one that can take the action (none taking it:
  // the front-most).
  std::shared_ptr<kit::View> resolveFor(const Target& target, Command::Verb verb) const;
  std::vector<std::shared_ptr<kit::View>> named(const std::string& identifier) const;
  std::shared_ptr<kit::ScrollView> refreshingList(bool header) const;
  // An empty field shows its placeholder.
  bool showsPlaceholder(const std::string& text) const;
  bool hudShowed(const std::string& text) const;
  void numberTappables();

  AppSession& session_;
  ScreenShots shots_;
  std::vector<std::weak_ptr<kit::View>> tappables_;
  std::size_t hudMark_ = 0;  // where the HUD's history stood when the last acting command began
};

}  // namespace shop::cli
