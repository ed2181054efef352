/*
 * Drives a CommandInterpreter from text. runScript feeds a stream line by line and stops at the
 * first failed step, while runInteractive polls a file descriptor and pumps the session between
 * reads. Both go through step, which runs the line, prints any message and the screen, and, when
 * shotEveryCommand_ is set, writes a numbered picture through shotAfter. The constructor hooks the
 * prompter's questions and opened URLs so they print as commands run; the destructor clears both
 * hooks because they capture this.
 */
#include "cli/ConsoleFrontEnd.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/AppSession.h"
#include "cli/CommandInterpreter.h"
#include "cli/CommandParser.h"
#include "platform/device/Application.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/store/AppContainer.h"

namespace shop::cli {

namespace {

// Only space, tab and CR count as blanks here; including CR lets lines with CRLF endings work.
std::string_view firstWord(std::string_view line) {
  const auto start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find_first_of(" \t\r"));
}

// Matches the parser's skipping of blank and "#" lines, so those are never echoed, counted or
// shot.
bool holdsCommand(std::string_view line) {
  const auto word = firstWord(line);
  return !word.empty() && !word.starts_with('#');
}

// How often the terminal is looked at while the app runs on between commands.
constexpr int kPumpMilliseconds = 20;

}  // namespace

ConsoleFrontEnd::ConsoleFrontEnd(AppSession& session, CommandInterpreter& interpreter, std::ostream& out,
                                 bool shotEveryCommand)
    : session_(session), interpreter_(interpreter), out_(out), shotEveryCommand_(shotEveryCommand) {
  session_.prompter().setQuestionObserver([this](const kit::PromptQuestion& question) { showQuestion(question); });
  session_.application().setUrlOpenedObserver(
      [this](const std::string& url) { out_ << "(opened outside the app: " << url << ")\n"; });
  if (shotEveryCommand_) shotAfter("launch");
}

ConsoleFrontEnd::~ConsoleFrontEnd() {
  session_.prompter().setQuestionObserver({});
  session_.application().setUrlOpenedObserver({});
}

int ConsoleFrontEnd::runScript(std::istream& script, const std::string& name) {
  std::string line;
  // The counter advances on skipped lines too, so errors cite the script's own line numbers.
  for (int number = 1; std::getline(script, line); ++number) {
    if (!holdsCommand(line)) continue;
    out_ << "> " << line << "\n";
    const auto result = step(line, false);
    if (!result.ok) {
      out_ << name << ":" << number << ": the script stops here; the screen:\n" << interpreter_.screen();
      out_.flush();
      return 1;
    }
    if (result.quit) break;
  }
  out_.flush();
  return 0;
}

int ConsoleFrontEnd::runInteractive(int fd) {
  out_ << "shop: the app runs against " << session_.serverUrl() << ", its data in "
       << session_.container().root().string() << ".\nCommands:\n"
       << CommandParser::kSummary << "\n"
       << interpreter_.screen() << "> " << std::flush;
  std::string pending;
  for (;;) {
    pollfd terminal{.fd = fd, .events = POLLIN, .revents = 0};
    // The timeout makes pump run about every kPumpMilliseconds even without input, including after
    // EINTR. Any other poll error, or end of input at read, ends the loop.
    const int ready = poll(&terminal, 1, kPumpMilliseconds);
    session_.pump();
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;
    char chunk[4096];
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(count));
    // One read may carry several lines or part of one; whole lines run, and the remainder waits in
    // pending.
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (step(line, true).quit) return 0;
      out_ << "> " << std::flush;
    }
  }
  // A final line with no newline still runs at end of input.
  if (holdsCommand(pending)) step(pending, true);
  out_ << "\n";
  return 0;
}

ConsoleFrontEnd::Step ConsoleFrontEnd::step(std::string_view line, bool printScreen) {
  if (!holdsCommand(line)) return {};
  const auto outcome = interpreter_.run(line);
  if (!outcome.message.empty()) out_ << (outcome.ok ? "" : "error: ") << outcome.message << "\n";
  if (outcome.showScreen || (printScreen && !outcome.quit)) out_ << interpreter_.screen();
  // Short-circuits, so no picture is taken when shots are off or on quit. A failed picture turns
  // ok false, which stops a script.
  const bool shot = !shotEveryCommand_ || outcome.quit || shotAfter(firstWord(line));
  return {.ok = outcome.ok && shot, .quit = outcome.quit};
}

void ConsoleFrontEnd::showQuestion(const kit::PromptQuestion& question) {
  out_ << "? " << question.text << " Answer with:";
  // Each choice is printed as the command that answers it.
  for (const auto& choice : question.choices) out_ << " " << CommandParser::answerCommand(question.topic, choice);
  if (question.takesText) out_ << " " << CommandParser::textAnswerCommand(question.topic);
  out_ << "\n";
}

bool ConsoleFrontEnd::shotAfter(std::string_view word) {
  char number[8];
  // The count starts at 0 with the launch shot, so names run "000-launch", "001-tap" and so on.
  // take returns an empty path when it fails.
  std::snprintf(number, sizeof number, "%03d-", commandCount_++);
  if (!interpreter_.shots().take(*session_.window(), number + std::string(word)).empty()) return true;
  out_ << "error: cannot write a picture into " << interpreter_.shots().folder().string() << "\n";
  return false;
}

}  // namespace shop::cli
