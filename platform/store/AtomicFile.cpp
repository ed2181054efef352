#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace kit {

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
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
bool replaceAt(int folder, const std::string& name, AtomicFile::Parts parts, AtomicFile::Sync sync) {
  std::string temporary;
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) return false;
  const bool synced = sync == AtomicFile::Sync::Synced;
  const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeParts(fd, parts) && (!synced || ::fsync(fd) == 0);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = error;
    return false;
  }
  if (synced) ::fsync(folder);
  return true;
}

bool ranOutOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE;
}

// What an open for reading finds; with O_NOFOLLOW a link is not followed and counts as nothing there.
AtomicFile::Access accessAt(int folder, const char* name, int flags) {
  const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR || ((flags & O_NOFOLLOW) != 0 && errno == ELOOP)) {
      return AtomicFile::Access::Missing;
    }
    return ranOutOfDescriptors(errno) ? AtomicFile::Access::NoDescriptor : AtomicFile::Access::Unreadable;
  }
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  return regular ? AtomicFile::Access::Readable : AtomicFile::Access::Unreadable;
}

// Whether a write may replace what is at the name, saying why not.
bool mayReplace(AtomicFile::Access found, const std::string& name) {
  if (found == AtomicFile::Access::Unreadable) {
    Log::warning("store: " + name + " cannot be read; left as it is and not written");
    return false;
  }
  if (found == AtomicFile::Access::NoDescriptor) {
    Log::error("store: could not write " + name + ": " + std::strerror(EMFILE));
    return false;
  }
  return true;
}

bool saidFailed(bool written, const std::string& name) {
  if (!written) Log::error("store: could not write " + name + ": " + std::strerror(errno));
  return written;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& file, const Bytes& bytes, Sync sync) {
  if (!mayReplace(access(file), file.string())) return false;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return saidFailed(false, file.string());
  const std::span<const std::uint8_t> whole(bytes);
  const bool written = saidFailed(replaceAt(fd, file.filename().string(), {&whole, 1}, sync), file.string());
  ::close(fd);
  return written;
}

bool AtomicFile::writeAt(int folder, const std::string& name, Parts parts, Sync sync) {
  return mayReplace(accessAt(folder, name.c_str(), O_NOFOLLOW), name) && replaceAt(folder, name, parts, sync);
}

std::optional<Bytes> AtomicFile::read(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

AtomicFile::Access AtomicFile::access(const std::filesystem::path& file) {
  return accessAt(AT_FDCWD, file.c_str(), 0);
}

bool AtomicFile::isUnreadable(const std::filesystem::path& file) {
  const Access found = access(file);
  return found == Access::Unreadable || found == Access::NoDescriptor;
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
