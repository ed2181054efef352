/*
 * Turns one console line into a Command. parse trims the line, skips blank and "#" lines, takes
 * the first blank-separated word and looks it up in order: first among the answer words, then the
 * text-answer words, then the verbs. For push, the rest of the line stays raw JSON once it reads
 * as an object. For every other verb, split breaks the rest into words, and withArguments checks
 * their count and shape, using target and number to convert them. Every failure is a thrown
 * CommandError carrying usage text. answerCommand and textAnswerCommand read the same tables
 * backwards, so printed questions name the command that answers them.
 */
#include "cli/CommandParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "platform/core/JsonReader.h"

namespace shop::cli {

namespace {

using Verb = Command::Verb;

struct Answer {
  const char* topic;
  const char* choice;
};

// A function-local static, so the table is built once on first use; lookups are exact and
// case-sensitive.
const std::map<std::string_view, Verb>& verbs() {
  static const std::map<std::string_view, Verb> table{
      {"tap", Verb::Tap},       {"type", Verb::Type},         {"return", Verb::Return},   {"back", Verb::Back},
      {"tab", Verb::Tab},       {"pull", Verb::Pull},         {"more", Verb::More},       {"drag", Verb::Drag},
      {"scroll", Verb::Scroll}, {"wait", Verb::Wait},         {"advance", Verb::Advance}, {"push", Verb::Push},
      {"dump", Verb::Dump},     {"shot", Verb::Shot},         {"expect", Verb::Expect},   {"open", Verb::Open},
      {"quit", Verb::Quit},     {"no-camera", Verb::NoCamera}};
  return table;
}

// The words that answer a desktop stand-in's question.
const std::map<std::string_view, Answer>& answers() {
  // Each word maps to a (topic, choice) pair. Choices such as "cancel" repeat across topics, so
  // each needs its own command word.
  static const std::map<std::string_view, Answer> table{{"pay", {"wechat-pay", "pay"}},
                                                        {"cancel", {"wechat-pay", "cancel"}},
                                                        {"fail", {"wechat-pay", "fail"}},
                                                        {"return-by-hand", {"wechat-pay", "return-by-hand"}},
                                                        {"send", {"share", "send"}},
                                                        {"cancel-share", {"share", "cancel"}},
                                                        {"fail-share", {"share", "fail"}},
                                                        {"cancel-picture", {"photo-picker", "cancel"}},
                                                        {"cancel-movie", {"movie-picker", "cancel"}}};
  return table;
}

// The words that answer a question taking text with the text that follows them (a file path).
const std::map<std::string_view, std::string_view>& textAnswers() {
  // The word's argument becomes the command's choice, so the path stands where a fixed answer
  // would.
  static const std::map<std::string_view, std::string_view> table{
      {"picture", "photo-picker"}, {"movie", "movie-picker"}, {"scan", "qr-camera"}};
  return table;
}

// The cast is needed because std::isspace on a negative char, as with bytes of UTF-8 text, is
// undefined.
bool isBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Returns a view into the caller's buffer, not a copy, so the source must outlive the result.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// With an empty form no trailing blank is added, e.g. "usage: return"; "tap 1 2" gives "usage: tap
// TARGET".
void requireCount(const Command& command, std::size_t count, std::size_t wanted, const char* form) {
  if (count != wanted) throw CommandError("usage: " + command.word + (*form ? " " : "") + form);
}

}  // namespace

const char* const CommandParser::kSummary =
    "tap TARGET | type TARGET \"TEXT\" | return | back | tab N | pull | more | drag TARGET DX DY |\n"
    "scroll TARGET DX DY | wait | advance SECONDS | pay | cancel | fail | return-by-hand | send | cancel-share |\n"
    "fail-share | picture PATH | cancel-picture | movie PATH | cancel-movie | scan PATH | no-camera |\n"
    "push {json} | dump | shot NAME | expect \"TEXT\" | expect @name \"TEXT\" | open CLASS | quit\n"
    "TARGET: \"TEXT\" (shown text, placeholder or image name), @name (identifier) or N (number in the dump)\n";

// A linear search for the word whose pair matches, e.g. ("share", "cancel") gives "cancel-share".
// A pair with no word falls back to the bare choice, e.g. ("x", "retry") gives "retry".
std::string CommandParser::answerCommand(std::string_view topic, std::string_view choice) {
  for (const auto& [word, answer] : answers()) {
    if (answer.topic == topic && answer.choice == choice) return std::string(word);
  }
  return std::string(choice);
}

std::string CommandParser::textAnswerCommand(std::string_view topic) {
  for (const auto& [word, answerTopic] : textAnswers()) {
    if (answerTopic == topic) return std::string(word) + " PATH";
  }
  return "TEXT";
}

// Returns nullopt only for blank or comment lines; every other unreadable line throws.
std::optional<Command> CommandParser::parse(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const auto end = std::find_if(line.begin(), line.end(), isBlank);
  Command command;
  command.word = std::string(line.begin(), end);
  // Trimmed, so "tap   3  " leaves rest as "3".
  const std::string_view rest = trimmed(std::string_view(end, line.end()));

  if (auto answer = answers().find(command.word); answer != answers().end()) {
    // Answer words take no arguments: any rest counts as one, so "pay now" throws "usage: pay".
    requireCount(command, rest.empty() ? 0 : 1, 0, "");
    command.verb = Verb::Answer;
    command.topic = answer->second.topic;
    command.choice = answer->second.choice;
    return command;
  }
  if (auto answer = textAnswers().find(command.word); answer != textAnswers().end()) {
    // Going through split lets a path with blanks be quoted: picture "/tmp/my pic.png".
    const auto args = split(rest);
    requireCount(command, args.size(), 1, "PATH");
    command.verb = Verb::Answer;
    command.topic = std::string(answer->second);
    command.choice = args[0].text;
    return command;
  }
  auto verb = verbs().find(command.word);
  if (verb == verbs().end()) throw CommandError("unknown command \"" + command.word + "\"; commands:\n" + kSummary);
  command.verb = verb->second;
  // Push skips split, which would strip quotes and backslashes from the JSON. The payload is
  // parsed only to check it; text keeps the raw rest. "push [1]" throws because an array is not an
  // object.
  if (command.verb == Verb::Push) {
    const auto payload = kit::JsonReader::read(rest).value;
    if (!payload || !payload->is_object()) throw CommandError("usage: push {json object}");
    command.text = std::string(rest);
    return command;
  }
  return withArguments(std::move(command), split(rest));
}

// Checks per verb; the default branch covers verbs that take no words, so "back 2" throws "usage:
// back".
Command CommandParser::withArguments(Command command, const std::vector<Word>& args) {
  switch (command.verb) {
    case Verb::Tap:
      requireCount(command, args.size(), 1, "TARGET");
      command.target = target(args[0]);
      break;
    case Verb::Type:
      requireCount(command, args.size(), 2, "TARGET \"TEXT\"");
      command.target = target(args[0]);
      command.text = args[1].text;
      break;
    case Verb::Drag:
    case Verb::Scroll:
      requireCount(command, args.size(), 3, "TARGET DX DY");
      command.target = target(args[0]);
      command.x = number(args[1]);
      command.y = number(args[2]);
      break;
    case Verb::Tab: {
      requireCount(command, args.size(), 1, "N");
      // Reuses target, so "tab 2" gives x = 2. "tab 0" already throws inside target; a quoted "2"
      // becomes Text and is caught here.
      const auto tab = target(args[0]);
      if (tab.kind != Target::Kind::Number) throw CommandError("usage: tab N (1 is the first tab)");
      command.x = tab.number;
      break;
    }
    case Verb::Advance:
      requireCount(command, args.size(), 1, "SECONDS");
      command.x = number(args[0]);
      // Zero passes, so "advance 0" is accepted.
      if (command.x < 0) throw CommandError("advance: time only moves forward");
      break;
    case Verb::Open:
      requireCount(command, args.size(), 1, "CLASS");
      command.text = args[0].text;
      break;
    case Verb::Shot:
      requireCount(command, args.size(), 1, "NAME");
      command.text = args[0].text;
      if (command.text.empty()) throw CommandError("usage: shot NAME");
      break;
    case Verb::Expect:
      // With two words the first must be @name. With one, an unquoted @foo is rejected rather than
      // taken as text, while a quoted "@foo" is plain text.
      if (args.size() == 2) {
        command.target = target(args[0]);
        if (command.target->kind != Target::Kind::Name) throw CommandError("usage: expect @name \"TEXT\"");
      } else {
        requireCount(command, args.size(), 1, "\"TEXT\"");
        if (!args[0].quoted && args[0].text.starts_with('@')) throw CommandError("usage: expect @name \"TEXT\"");
      }
      // The text is the last word in both forms.
      command.text = args.back().text;
      break;
    default:
      requireCount(command, args.size(), 0, "");
  }
  return command;
}

// Walks the line one character at a time, skipping blanks between words.
std::vector<CommandParser::Word> CommandParser::split(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    Word word;
    if (line[i] == '"') {
      word.quoted = true;
      for (++i;; ++i) {
        if (i >= line.size()) throw CommandError("a quoted text has no closing quote");
        if (line[i] == '"') break;
        // A backslash escapes only a quote or a backslash; elsewhere it is kept, so "a\nb" keeps
        // both characters. A trailing backslash reaches the end and throws.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word.text += line[i];
      }
      ++i;
      // "abc"def throws instead of yielding two words.
      if (i < line.size() && !isBlank(line[i])) throw CommandError("a blank must follow a quoted text");
    } else {
      while (i < line.size() && !isBlank(line[i])) word.text += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Checked in order: quoted gives Text, "@x" gives Name without the @, then a whole positive
// integer. A lone "@", "0", "-1" or "3a" throws.
Target CommandParser::target(const Word& word) {
  if (word.quoted) return {.kind = Target::Kind::Text, .text = word.text};
  if (word.text.size() > 1 && word.text.front() == '@')
    return {.kind = Target::Kind::Name, .text = word.text.substr(1)};
  int number = 0;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  auto [end, error] = std::from_chars(first, last, number);
  if (error == std::errc() && end == last && number > 0) return {.kind = Target::Kind::Number, .number = number};
  throw CommandError("\"" + word.text + "\" is no target: write \"TEXT\", @name or a number from the dump");
}

// from_chars for double rejects a leading '+', so it is skipped first: "+5" gives 5, "-2.5" gives
// -2.5, and a quoted "5" or a lone "+" throws.
double CommandParser::number(const Word& word) {
  double value = 0;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  if (!word.quoted && first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  if (word.quoted || error != std::errc() || end != last) throw CommandError("\"" + word.text + "\" is not a number");
  return value;
}

}  // namespace shop::cli
