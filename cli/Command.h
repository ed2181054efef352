#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace shop::cli {

// What a command aims at: a view showing a text (or placeholder or image name), a view by its identifier, or the
// N-th tappable item of the last screen shown.
struct Target {
  enum class Kind { Text, Name, Number };

  Kind kind = Kind::Text;
  std::string text;  // the text, or the identifier without its "@"
  int number = 0;    // from 1

  bool operator==(const Target&) const = default;
};

// One line of the console's language, parsed.
struct Command {
  enum class Verb {
    Tap,
    Type,
    Return,
    Back,
    Tab,
    Pull,
    More,
    Drag,
    Scroll,
    Wait,
    Advance,
    Answer,
    NoCamera,
    Push,
    Dump,
    Shot,
    Expect,
    Open,
    Quit
  };

  Verb verb = Verb::Dump;
  std::string word;              // the verb as written
  std::optional<Target> target;  // tap, type, drag, scroll; expect @name
  std::string text;              // typed or expected text, shot name, push payload, class name to open
  std::string topic;             // answer: the question's topic
  std::string choice;            // answer: the choice given
  double x = 0;                  // drag and scroll distances; advance seconds; tab number
  double y = 0;

  bool operator==(const Command&) const = default;
};

// A line that is not a command, with what is wrong with it.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace shop::cli
