#pragma once

#include <string>
#include <vector>

namespace kit {

// The calls a scripted client received, in order, as text; credentials appear only masked.
class CallLog {
 public:
  void add(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

  // How a credential is written in a call: that it was given, never what it is.
  static std::string masked(const std::string& secret) { return secret.empty() ? "<empty>" : "<secret>"; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace kit
