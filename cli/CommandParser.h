#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"

namespace shop::cli {

// Reads the console's lines. Words are split at blanks; a double-quoted text keeps its blanks, with a backslash
// before a quote or a backslash that belongs to the text. A blank line or one starting with "#" holds no command.
// `push` takes the rest of its line as a JSON object.
class CommandParser {
 public:
  // No command for a blank or comment line; throws CommandError for a line it cannot read.
  static std::optional<Command> parse(std::string_view line);

  // The command that gives a stand-in's question this answer ("cancel" to a share is "cancel-share").
  static std::string answerCommand(std::string_view topic, std::string_view choice);
  // How a question of the topic that takes text is answered with it: "picture PATH" for the photo picker.
  static std::string textAnswerCommand(std::string_view topic);

  // The commands, one a line, for the console's help.
  static const char* const kSummary;

 private:
  struct Word {
    std::string text;
    bool quoted = false;
  };

  static std::vector<Word> split(std::string_view line);
  static Target target(const Word& word);
  static double number(const Word& word);
  static Command withArguments(Command command, const std::vector<Word>& args);
};

}  // namespace shop::cli
