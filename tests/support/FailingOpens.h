#pragma once

#include <atomic>
#include <set>
#include <string>

namespace shop::testing {

// Makes chosen opens of one file fail as the system makes them fail under pressure: EMFILE when the process is out
// of descriptors at that moment, ENOSPC when the disk is full. Every other open, and every other call, goes on as
// before, so a test can fail exactly the open a second look would not see. The process's open and openat are
// replaced by ones that ask the installed rule first (they pass straight to the kernel while none is installed).
class FailingOpens {
 public:
  // Which opens of the file are picked: those that read it, or those that create the temporary file a write
  // renames over it (".<name>.XXXXXX").
  enum class Of { Reading, Writing };

  // Fails the picked opens of the named file with the error: the n-th of them for every n in which (counting from
  // 1), or all of them when which is empty.
  FailingOpens(std::string fileName, Of of, int error, std::set<int> which = {});
  ~FailingOpens();
  FailingOpens(const FailingOpens&) = delete;
  FailingOpens& operator=(const FailingOpens&) = delete;

  // How many picked opens there were, and how many of them failed; how many opens read the file, failed or not.
  int picked() const { return picked_; }
  int failed() const { return failed_; }
  int reads() const { return reads_; }

  // Whether this open is to fail, counting it; called by the replaced opens.
  bool failsOpen(const char* path, int flags);
  int error() const { return error_; }

 private:
  std::string fileName_;
  Of of_;
  int error_;
  std::set<int> which_;
  std::atomic<int> picked_{0};
  std::atomic<int> failed_{0};
  std::atomic<int> reads_{0};
};

}  // namespace shop::testing
