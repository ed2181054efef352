#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// A question a desktop stand-in puts to the person running the app.
struct PromptQuestion {
  std::string topic;                 // which stand-in asks: "wechat-pay", "share"
  std::string text;                  // what the person reads; never holds a secret
  std::vector<std::string> choices;  // the answers it takes
  bool takesText = false;            // it also takes any other text as its answer (a file path)

  bool operator==(const PromptQuestion&) const = default;
};

// How the desktop stand-ins ask the person: the front end (the shop program's console, its scripts, its window)
// answers; the stand-ins never read the terminal themselves.
class Prompter {
 public:
  using Answer = std::function<void(const std::string& choice)>;

  virtual ~Prompter() = default;
  // Puts the question; the answer, one of its choices, comes later on the main loop.
  virtual void ask(PromptQuestion question, Answer answer) = 0;
};

}  // namespace kit
