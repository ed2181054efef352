#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/device/Prompter.h"

namespace kit {

// Keeps the questions until the front end answers them, oldest first. Main loop only.
class QueuedPrompter : public Prompter {
 public:
  void ask(PromptQuestion question, Answer answer) override;

  // The questions not answered yet, oldest first.
  std::deque<PromptQuestion> pending() const;
  // Answers the oldest pending question of the topic; false when there is none or the choice is not one of it
  // (a question that takes text takes any choice but an empty one).
  bool answer(const std::string& topic, const std::string& choice);
  // Told of each new question, so the front end can show it.
  void setQuestionObserver(std::function<void(const PromptQuestion&)> observer) { observer_ = std::move(observer); }

 private:
  std::deque<std::pair<PromptQuestion, Answer>> questions_;
  std::function<void(const PromptQuestion&)> observer_;
};

}  // namespace kit
