#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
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
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  if (synced) ::fsync(folder);
  return true;
}

// As AtomicFile::isUnreadable, within a folder; a link is not followed and counts as nothing there.
bool isUnreadableAt(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return errno != ENOENT && errno != ENOTDIR && errno != ELOOP;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  return !regular;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& file, const Bytes& bytes, Sync sync) {
  if (isUnreadable(file)) {
    Log::warning("store: " + file.string() + " cannot be read; left as it is and not written");
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::span<const std::uint8_t> whole(bytes);
  const bool written = replaceAt(fd, file.filename().string(), {&whole, 1}, sync);
  ::close(fd);
  return written;
}

bool AtomicFile::writeAt(int folder, const std::string& name, Parts parts, Sync sync) {
  if (isUnreadableAt(folder, name)) {
    Log::warning("store: " + name + " cannot be read; left as it is and not written");
    return false;
  }
  return replaceAt(folder, name, parts, sync);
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

bool AtomicFile::isUnreadable(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno != ENOENT && errno != ENOTDIR;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  return !regular;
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
