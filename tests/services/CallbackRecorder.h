/*
 * Test helper that turns a shared CallbackRecorder into the four NetCallbacks. Each callback
 * appends its name to events and stores its arguments, so tests can check which callbacks ran, in
 * what order, and with what values.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/NetCallbacks.h"

namespace shop::testing {

// Writes down what each of the four callbacks was given, in the order they ran.
struct CallbackRecorder {
  struct Failure {
    std::optional<std::string> error;
    std::optional<std::string> message;
    std::optional<kit::Json> reply;
  };

  // Holds "start", "end", "success" or "failure", one entry per call, in the order the calls
  // happened.
  std::vector<std::string> events;
  // parameters, body, data and envelope keep only the latest call's values, while failures keeps
  // every failure.
  std::optional<Parameters> parameters;
  std::optional<kit::Bytes> body;
  std::optional<kit::Json> data;
  std::optional<kit::Json> envelope;
  std::vector<Failure> failures;

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    // An absent message shows as "<absent>", so it can be told apart from an empty message.
    for (const auto& failure : failures) texts.push_back(failure.message.value_or("<absent>"));
    return texts;
  }

  // Each lambda captures the shared_ptr by value, so the recorder stays alive as long as any copy
  // of the callbacks does.
  static NetCallbacks callbacks(const std::shared_ptr<CallbackRecorder>& recorder) {
    return NetCallbacks{
        .startFn =
            [recorder](const Parameters& parameters) {
              recorder->events.push_back("start");
              recorder->parameters = parameters;
            },
        .endFn =
            [recorder](const std::optional<kit::Bytes>& body) {
              recorder->events.push_back("end");
              recorder->body = body;
            },
        .successFn =
            [recorder](const std::optional<kit::Json>& data, const kit::Json& envelope) {
              recorder->events.push_back("success");
              recorder->data = data;
              recorder->envelope = envelope;
            },
        .failureFn =
            [recorder](const std::optional<std::string>& error, const std::optional<std::string>& message,
                       const std::optional<kit::Json>& reply) {
              recorder->events.push_back("failure");
              recorder->failures.push_back({error, message, reply});
            },
    };
  }
};

}  // namespace shop::testing
