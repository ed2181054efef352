#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace kit {
struct PromptQuestion;
}

namespace shop::cli {

class AppSession;
class CommandInterpreter;

// The shop program's text front end: reads commands from a script or the terminal, runs them, prints the screen
// and the stand-ins' questions, and writes a picture after every command when asked to.
class ConsoleFrontEnd {
 public:
  ConsoleFrontEnd(AppSession& session, CommandInterpreter& interpreter, std::ostream& out, bool shotEveryCommand);
  ~ConsoleFrontEnd();
  ConsoleFrontEnd(const ConsoleFrontEnd&) = delete;
  ConsoleFrontEnd& operator=(const ConsoleFrontEnd&) = delete;

  // Runs the script's lines in order; stops at the first command that fails, printing where, why and the screen.
  // Answers 0 when every command ran (or quit came first), 1 at a failure.
  int runScript(std::istream& script, const std::string& name);
  // Reads commands from the terminal until quit or the end of its input, keeping the app running in between and
  // printing the screen after each. Answers 0.
  int runInteractive(int fd);

 private:
  struct Step {
    bool ok = true;
    bool quit = false;
  };

  Step step(std::string_view line, bool printScreen);
  void showQuestion(const kit::PromptQuestion& question);
  // False when the picture could not be written: a script with --shots stops there.
  bool shotAfter(std::string_view line);

  AppSession& session_;
  CommandInterpreter& interpreter_;
  std::ostream& out_;
  bool shotEveryCommand_;
  int commandCount_ = 0;
};

}  // namespace shop::cli
