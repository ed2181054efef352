#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace kit {

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool writeParts(int fd, AtomicFile::Parts parts) {
  return std::all_of(parts.begin(), parts.end(), [fd](auto part) { return writeAll(fd, part); });
}

// A fresh ".<name>.XXXXXX" beside the name, created owner-only and never through a link; its name in temporary.
int createTemporary(int folder, const std::string& name, std::string& temporary) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::minstd_rand random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = "." + name + ".";
    for (int i = 0; i < 6; ++i) temporary += kLetters[random() % kLetters.size()];
    const int fd =
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes a temporary file and renames it over the name. Synced also syncs the folder, so that the rename itself
// survives a crash (a folder that cannot be synced does not undo the write).
WriteResult replaceAt(int folder, const std::string& name, AtomicFile::Parts parts, AtomicFile::Sync sync) {
  std::string temporary;
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) return WriteResult::failedWith(errno);
  const bool synced = sync == AtomicFile::Sync::Synced;
  const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeParts(fd, parts) && (!synced || ::fsync(fd) == 0);
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return WriteResult::failedWith(error);
  }
  if (synced) ::fsync(folder);
  return WriteResult::written();
}

bool ranOutOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE;
}

// What is at a name that could not be opened for want of a descriptor, looked up without one. With O_NOFOLLOW a
// link counts as nothing there, as it does for the open.
AtomicFile::Access lookedUpWithoutDescriptor(int folder, const char* name, int flags) {
  struct stat status {};
  const bool following = (flags & O_NOFOLLOW) == 0;
  if (::fstatat(folder, name, &status, following ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? AtomicFile::Access::Missing : AtomicFile::Access::Unreadable;
  }
  if (S_ISLNK(status.st_mode)) return AtomicFile::Access::Missing;
  return S_ISREG(status.st_mode) ? AtomicFile::Access::NoDescriptor : AtomicFile::Access::Unreadable;
}

struct Opened {
  AtomicFile::Access found;
  int fd = -1;
  std::size_t size = 0;
};

// An open for reading, as a reader makes it; the descriptor is open only when the file is Readable.
Opened openForReading(int folder, const char* name, int flags) {
  const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || ((flags & O_NOFOLLOW) != 0 && error == ELOOP)) {
      return {AtomicFile::Access::Missing};
    }
    if (ranOutOfDescriptors(error)) return {lookedUpWithoutDescriptor(folder, name, flags)};
    return {AtomicFile::Access::Unreadable};
  }
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    return {AtomicFile::Access::Readable, fd, static_cast<std::size_t>(status.st_size)};
  }
  ::close(fd);
  return {AtomicFile::Access::Unreadable};
}

AtomicFile::Access accessAt(int folder, const char* name, int flags) {
  const Opened opened = openForReading(folder, name, flags);
  if (opened.fd >= 0) ::close(opened.fd);
  return opened.found;
}

// Reads to the end, whatever the file has grown to since it was opened.
bool readAll(int fd, std::size_t expected, Bytes& bytes) {
  bytes.resize(expected + 1);
  std::size_t used = 0;
  while (true) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return true;
}

// Why a write may not replace what is at a name, if it may not: what it holds is not known.
std::optional<WriteResult> mayNotReplace(AtomicFile::Access found) {
  if (found == AtomicFile::Access::Unreadable) return WriteResult::failed("it cannot be read");
  if (found == AtomicFile::Access::NoDescriptor) return WriteResult::failedWith(EMFILE);
  return std::nullopt;
}

}  // namespace

WriteResult AtomicFile::write(const std::filesystem::path& file, const Bytes& bytes, Sync sync) {
  if (auto refusal = mayNotReplace(accessAt(AT_FDCWD, file.c_str(), 0))) return *refusal;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::openat(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return WriteResult::failedWith(errno);
  const std::span<const std::uint8_t> whole(bytes);
  auto result = replaceAt(fd, file.filename().string(), {&whole, 1}, sync);
  ::close(fd);
  return result;
}

WriteResult AtomicFile::writeAt(int folder, const std::string& name, Parts parts, Sync sync) {
  if (auto refusal = mayNotReplace(accessAt(folder, name.c_str(), O_NOFOLLOW))) return *refusal;
  return replaceAt(folder, name, parts, sync);
}

AtomicFile::Contents AtomicFile::load(const std::filesystem::path& file) {
  const Opened opened = openForReading(AT_FDCWD, file.c_str(), 0);
  if (opened.found != Access::Readable) return {opened.found, {}};
  Contents contents{Access::Readable, {}};
  if (!readAll(opened.fd, opened.size, contents.bytes)) contents = {Access::Unreadable, {}};
  ::close(opened.fd);
  return contents;
}

std::optional<Bytes> AtomicFile::read(const std::filesystem::path& file) {
  auto contents = load(file);
  if (contents.found != Access::Readable) return std::nullopt;
  return std::move(contents.bytes);
}

std::optional<std::filesystem::path> AtomicFile::moveAside(const std::filesystem::path& file) {
  std::error_code error;
  for (int attempt = 1; attempt < 100; ++attempt) {
    auto aside = file;
    aside += attempt == 1 ? ".damaged" : ".damaged-" + std::to_string(attempt);
    if (std::filesystem::exists(aside, error) || error) continue;
    std::filesystem::rename(file, aside, error);
    if (error) break;
    Log::warning("store: " + file.string() + " was damaged; kept as " + aside.filename().string());
    return aside;
  }
  Log::warning("store: " + file.string() + " was damaged and could not be moved aside");
  return std::nullopt;
}

}  // namespace kit
