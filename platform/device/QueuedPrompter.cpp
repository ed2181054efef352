/*
 * Keeps questions in arrival order until answered, and tells an optional observer of each one as
 * it is asked. answer takes the oldest question of the given topic and checks the choice against
 * it. It then removes the question and calls its callback.
 */
#include "platform/device/QueuedPrompter.h"

#include <algorithm>

namespace kit {

void QueuedPrompter::ask(PromptQuestion question, Answer answer) {
  questions_.emplace_back(std::move(question), std::move(answer));
  if (observer_) observer_(questions_.back().first);
}

std::deque<PromptQuestion> QueuedPrompter::pending() const {
  std::deque<PromptQuestion> questions;
  for (const auto& [question, answer] : questions_) questions.push_back(question);
  return questions;
}

bool QueuedPrompter::answer(const std::string& topic, const std::string& choice) {
  auto found =
      std::find_if(questions_.begin(), questions_.end(), [&](const auto& entry) { return entry.first.topic == topic; });
  if (found == questions_.end()) return false;
  const auto& choices = found->first.choices;
  const bool offered = std::find(choices.begin(), choices.end(), choice) != choices.end();
  // A choice not offered is accepted only when the question takes text and the choice is not
  // empty; otherwise the question stays pending and false is returned.
  if (!offered && !(found->first.takesText && !choice.empty())) return false;
  // The entry is erased before the reply runs, so a reply that asks or answers again sees the
  // queue without it.
  auto reply = std::move(found->second);
  questions_.erase(found);
  reply(choice);
  return true;
}

}  // namespace kit
