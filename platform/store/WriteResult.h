#pragma once

#include <string>
#include <utility>

namespace kit {

// What became of a write to a file: written, or why not, in words a log line can carry. Refused means the value has
// no form the file can hold, so it never will be written; any other failure says nothing of the value (a full disk,
// no descriptor to spare, a file there that cannot be read and so is not written over, a store grown past what a read
// of it takes) and the same write may pass later.
class WriteResult {
 public:
  static WriteResult written() { return WriteResult(Kind::Written, {}); }
  static WriteResult refused(std::string reason) { return WriteResult(Kind::Refused, std::move(reason)); }
  static WriteResult failed(std::string reason) { return WriteResult(Kind::Failed, std::move(reason)); }
  // A failure the system named by its error number ("No space left on device").
  static WriteResult failedWith(int error);

  explicit operator bool() const { return kind_ == Kind::Written; }
  bool isRefused() const { return kind_ == Kind::Refused; }
  // Empty when written.
  const std::string& reason() const { return reason_; }

 private:
  enum class Kind { Written, Refused, Failed };
  WriteResult(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}

  Kind kind_;
  std::string reason_;
};

}  // namespace kit
