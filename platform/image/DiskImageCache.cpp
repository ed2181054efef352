/*
 * Keeps pictures as files in one folder, each named by a 64-bit hash of its key and starting with
 * the key and a newline, so two keys with the same name read as a miss. Reads run on the caller's
 * thread directly against the folder. Writes, recency updates and eviction run as jobs on one
 * worker thread, which alone owns the Index. The Index rebuilds its sizes and recency from the
 * folder when first opened or when the path now leads to another folder. It deletes the least
 * recently used files once their total passes the cap.
 */
#include "platform/image/DiskImageCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

namespace kit {

namespace {

constexpr std::size_t kNameLength = 16;

// Exactly 16 lower-case hex digits, as fileName writes them; scan leaves files with other names
// alone.
bool isHexName(std::string_view name) {
  return name.size() == kNameLength &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// What AtomicFile leaves of a write cut short: ".<name>.XXXXXX".
bool isLeftoverWrite(std::string_view name) {
  // 24 characters: a dot, the 16-digit name, a dot and a 6-character alphanumeric suffix, as in
  // ".0123456789abcdef.Ab12Cd".
  return name.size() == kNameLength + 8 && name[0] == '.' && isHexName(name.substr(1, kNameLength)) &&
         name[kNameLength + 1] == '.' &&
         std::all_of(name.begin() + kNameLength + 2, name.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

timespec now() {
  timespec time{};
  ::clock_gettime(CLOCK_REALTIME, &time);
  return time;
}

// The folder, opened without following a link in its place; -1 when it is not a real folder.
int openFolder(const std::filesystem::path& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the cache's folder, made owner-only. A link in its place is not the cache's: the link itself goes (never
// what it points at) and a real folder takes its place.
int openOwnFolder(const std::filesystem::path& folder) {
  struct stat status {};
  // lstat, not stat, so a link is seen as a link and unlink removes only the link.
  if (::lstat(folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    Log::warning("the picture cache's folder was a link; it is replaced by a folder of its own");
    ::unlink(folder.c_str());
  }
  std::error_code error;
  // The error is ignored here: if the parents could not be made, the open below fails and reports
  // it.
  std::filesystem::create_directories(folder.parent_path(), error);
  ::mkdir(folder.c_str(), S_IRWXU);
  const int fd = openFolder(folder);
  if (fd < 0) {
    Log::warning("the picture cache's folder cannot be opened; pictures are not kept on disk");
    return -1;
  }
  // Permissions are tightened only on a folder this user owns.
  if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid()) ::fchmod(fd, S_IRWXU);
  return fd;
}

// The picture in an open file that starts with the key's line, taking the descriptor; none (the descriptor closed)
// for anything else.
std::shared_ptr<PictureFile> startsWithKey(int fd, const std::string& key) {
  struct stat status {};
  std::string head(key.size() + 1, '\0');
  // The file must be regular, hold at least one byte past the key's line, and begin with exactly
  // the key and '\n'. A different key with the same hash name fails this check.
  const bool ours = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                    static_cast<std::size_t>(status.st_size) > head.size() &&
                    ::pread(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) && head == key + '\n';
  if (!ours) {
    ::close(fd);
    return nullptr;
  }
  // The picture is what follows the head: it starts at the head's size and runs for the file size
  // minus that.
  return std::make_shared<PictureFile>(fd, head.size(), static_cast<std::size_t>(status.st_size) - head.size());
}

}  // namespace

// The cache's files in its folder by name, with their sizes and last use; read from the folder when it is first
// used (or found replaced), so the recency survives a restart through the files' modification times.
struct DiskImageCache::Index {
  struct File {
    std::size_t size;
    std::int64_t used;  // nanoseconds since the epoch
  };

  std::filesystem::path folder;
  int fd = -1;
  std::map<std::string, File> files;
  std::size_t total = 0;

  ~Index() { close(); }

  bool open(const std::filesystem::path& wanted) {
    // Reused only while the same path still leads to the held folder; otherwise the map is rebuilt
    // from disk.
    if (fd >= 0 && folder == wanted && stillInPlace()) return true;
    close();
    folder = wanted;
    fd = openOwnFolder(folder);
    if (fd >= 0) scan();
    return fd >= 0;
  }

  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    files.clear();
    total = 0;
  }

  // Whether the folder's path still leads to the folder held open, not to nothing or something else.
  bool stillInPlace() const {
    struct stat atPath {
    }, held{};
    return ::lstat(folder.c_str(), &atPath) == 0 && ::fstat(fd, &held) == 0 && atPath.st_dev == held.st_dev &&
           atPath.st_ino == held.st_ino;
  }

  void scan() {
    // fdopendir takes ownership of the descriptor it gets, so it is handed a dup, and fd stays
    // open after closedir.
    DIR* listing = ::fdopendir(::dup(fd));
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      struct stat status {};
      // Only regular files with the cache's names count; AT_SYMLINK_NOFOLLOW makes a link fail
      // S_ISREG instead of counting what it points at.
      if ((!isHexName(name) && !isLeftoverWrite(name)) ||
          ::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) {
        continue;
      }
      // Leftovers from writes cut short take space but are never read, so they are deleted.
      if (isLeftoverWrite(name)) {
        ::unlinkat(fd, name.c_str(), 0);
      } else {
        // The modification time stands for last use; touch moves it forward on each read.
        add(name, static_cast<std::size_t>(status.st_size), nanoseconds(status.st_mtim));
      }
    }
    ::closedir(listing);
  }

  void add(const std::string& name, std::size_t size, std::int64_t used) {
    // Removing first keeps a rewritten file from counting its old size too.
    remove(name);
    files[name] = {size, used};
    total += size;
  }

  void remove(const std::string& name) {
    auto found = files.find(name);
    if (found == files.end()) return;
    total -= found->second.size;
    files.erase(found);
  }

  void touch(const std::string& name) {
    auto found = files.find(name);
    if (found == files.end()) return;
    // UTIME_OMIT keeps the access time; only the modification time moves to now, matching the
    // in-memory used value.
    const timespec times[2] = {{0, UTIME_OMIT}, now()};
    found->second.used = nanoseconds(times[1]);
    ::utimensat(fd, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }

  void evictTo(std::size_t cap) {
    // Each pass scans every file for the oldest. With a 100-byte cap and files of 80, 50 and 30
    // bytes, oldest first, the 80-byte file goes and 80 bytes remain.
    while (total > cap && !files.empty()) {
      auto oldest = std::min_element(files.begin(), files.end(),
                                     [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
      ::unlinkat(fd, oldest->first.c_str(), 0);
      remove(oldest->first);
    }
  }
};

// The worker starts at once and waits for jobs until the destructor stops it.
DiskImageCache::DiskImageCache(std::size_t capBytes) : cap_(capBytes), worker_([this] { run(); }) {}

DiskImageCache::~DiskImageCache() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between its check and its wait.
    stopping_ = true;
  }
  changed_.notify_all();
  // run drains every queued job before it returns, so pending writes finish before the cache is
  // gone.
  worker_.join();
}

std::string DiskImageCache::fileName(const std::string& key) {
  // %016llx pads to 16 digits, so every name passes isHexName.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : key) hash = (hash ^ c) * 0x100000001b3ull;
  char name[kNameLength + 1];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

std::shared_ptr<PictureFile> DiskImageCache::read(const std::filesystem::path& folder, const std::string& key) {
  const int folderFd = openFolder(folder);
  if (folderFd < 0) return nullptr;
  const auto name = fileName(key);
  // O_NOFOLLOW refuses a link in the file's place; O_NONBLOCK keeps a FIFO there from blocking the
  // open, and S_ISREG then rejects it.
  const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  ::close(folderFd);
  if (fd < 0) return nullptr;
  auto picture = startsWithKey(fd, key);
  // Pictures under kReadFromDiskFrom bytes are taken into memory; larger ones stay backed by the
  // open file.
  if (picture && picture->size() < kReadFromDiskFrom) {
    const auto bytes = picture->bytes();
    // A failed read counts as a miss.
    picture = bytes ? std::make_shared<PictureFile>(*bytes) : nullptr;
  }
  if (!picture) return nullptr;
  // The recency update goes to the worker, since only it touches the Index; the caller does not
  // wait for it.
  post([folder, name](Index& index) {
    if (index.open(folder)) index.touch(name);
  });
  return picture;
}

void DiskImageCache::store(const std::filesystem::path& folder, const std::string& key,
                           const std::shared_ptr<PictureFile>& picture) {
  // The bytes are taken on the caller's thread; the job keeps them, plus only a weak reference to
  // the picture.
  auto bytes = picture->bytes();
  if (!bytes) return;
  post([folder, name = fileName(key), head = key + '\n', bytes = std::move(bytes), kept = std::weak_ptr(picture),
        cap = cap_](Index& index) {
    const std::size_t size = head.size() + bytes->size();
    // A file larger than the whole cap is not written, since eviction would delete it and
    // everything else.
    if (!index.open(folder) || size > cap) return;
    const std::span<const std::uint8_t> parts[] = {{reinterpret_cast<const std::uint8_t*>(head.data()), head.size()},
                                                   *bytes};
    // AtomicFile writes under a temporary name in the folder; a write cut short leaves the
    // leftover that scan deletes.
    if (const auto written = AtomicFile::writeAt(index.fd, name, parts, AtomicFile::Sync::Unsynced); !written) {
      Log::warning("could not write an image to the disk cache: " + written.reason());
      return;
    }
    // Added with the current time, so eviction, which runs next, finds older files first.
    index.add(name, size, nanoseconds(now()));
    // A large picture that still exists is given a descriptor to the file just written, with the
    // offset past the key's line.
    if (auto picture = bytes->size() >= kReadFromDiskFrom ? kept.lock() : nullptr) {
      const int fd = ::openat(index.fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd >= 0) picture->keepIn(fd, head.size());
    }
    index.evictTo(cap);
  });
}

void DiskImageCache::waitForWrites() {
  std::unique_lock lock(mutex_);
  // busy_ covers a job that has left the queue but not finished, so this returns only when all
  // writes are done.
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DiskImageCache::post(std::function<void(Index&)> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // notify_all, because the worker and waitForWrites callers wait on the same condition variable.
  changed_.notify_all();
}

void DiskImageCache::run() {
  Index index;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // The queue is checked before stopping_, so stopping still lets every queued job run first.
    if (jobs_.empty()) return;  // stopping, with nothing left to write
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // The job runs without the lock, so read, store and post are never held up by disk work.
    lock.unlock();
    job(index);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace kit
