/*
 * Replaces the process's open, openat and their 64-bit names, so each call first asks the
 * installed FailingOpens, found through an atomic pointer. The rule counts the open and may fail
 * it with its error. Any other open goes straight to the kernel's openat. Making a FailingOpens
 * installs it and throws if one is already installed; destroying it uninstalls it.
 */
#include "tests/support/FailingOpens.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace shop::testing {

namespace {

std::atomic<FailingOpens*> installedOpenRule{nullptr};

bool takesMode(int flags) {
  // O_TMPFILE includes the O_DIRECTORY bit, so only a full match counts. A plain directory open
  // shares bits with it but passes no mode.
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

int openUnlessRuled(int folder, const char* path, int flags, va_list arguments) {
  // The mode argument is passed only to creating opens; reading it otherwise would take an
  // argument the caller never gave.
  const mode_t mode = takesMode(flags) ? va_arg(arguments, mode_t) : 0;
  if (FailingOpens* rule = installedOpenRule.load(); rule != nullptr && rule->failsOpen(path, flags)) {
    errno = rule->error();
    return -1;
  }
  // The system call is used directly because calling open here would reach this replacement again.
  return static_cast<int>(::syscall(SYS_openat, folder, path, flags, mode));
}

}  // namespace

FailingOpens::FailingOpens(std::string fileName, Of of, int error, std::set<int> which)
    : fileName_(std::move(fileName)), of_(of), error_(error), which_(std::move(which)) {
  FailingOpens* none = nullptr;
  if (!installedOpenRule.compare_exchange_strong(none, this)) throw std::logic_error("one FailingOpens at a time");
}

FailingOpens::~FailingOpens() {
  installedOpenRule.store(nullptr);
}

bool FailingOpens::failsOpen(const char* path, int flags) {
  const std::string_view whole(path);
  // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string_view name = whole.substr(whole.rfind('/') + 1);
  const bool reads = name == fileName_ && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0;
  // A temporary name is a dot, the file name, a dot and six characters. For "cart.json" (9 long),
  // ".cart.json.Ab12Cd" is 17 long, which is 9 + 8.
  const bool makesTemporary = (flags & O_CREAT) != 0 && name.size() == fileName_.size() + 8 && name.front() == '.' &&
                              name.substr(1, fileName_.size()) == fileName_ && name[fileName_.size() + 1] == '.';
  if (reads) ++reads_;
  if (!(of_ == Of::Reading ? reads : makesTemporary)) return false;
  // picked_ counts from 1 and goes up even when which_ spares this open, so which_ names positions
  // among all picked opens.
  const int n = ++picked_;
  if (!which_.empty() && !which_.contains(n)) return false;
  ++failed_;
  return true;
}

}  // namespace shop::testing

// The process's opens, asking the rule first; the 64-bit names are the same functions.
extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int fd = shop::testing::openUnlessRuled(AT_FDCWD, path, flags, arguments);
  va_end(arguments);
  return fd;
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const int fd = shop::testing::openUnlessRuled(folder, path, flags, arguments);
  va_end(arguments);
  return fd;
}

int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

}  // extern "C"
