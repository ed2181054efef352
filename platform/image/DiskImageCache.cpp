#include "platform/image/DiskImageCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace kit {

namespace {

using FileTime = std::filesystem::file_time_type;

void makeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
}

bool writeAll(int fd, const Bytes& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Written aside and renamed into place, so a reader sees the old file or the new one, never half of one.
bool writeFile(const std::filesystem::path& file, const Bytes& bytes) {
  const std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) return false;
  const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes);
  if (::close(fd) != 0 || !written || ::rename(name.data(), file.c_str()) != 0) {
    ::unlink(name.data());
    return false;
  }
  return true;
}

}  // namespace

// The files of one folder by name, with their sizes and last use; read from the folder on first use, so the
// recency survives a restart through the files' modification times.
struct DiskImageCache::Index {
  struct File {
    std::size_t size;
    FileTime used;
  };

  std::filesystem::path folder;
  std::map<std::string, File> files;
  std::size_t total = 0;

  void open(const std::filesystem::path& wanted) {
    std::error_code error;
    if (folder == wanted && std::filesystem::is_directory(folder, error)) return;
    folder = wanted;
    files.clear();
    total = 0;
    makeOwnerOnlyFolder(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const auto name = entry.path().filename().string();
      if (!entry.is_regular_file(error)) continue;
      if (name.starts_with(".")) {  // a write cut short
        std::filesystem::remove(entry.path(), error);
        continue;
      }
      add(name, entry.file_size(error), entry.last_write_time(error));
    }
  }

  void add(const std::string& name, std::size_t size, FileTime used) {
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
    found->second.used = FileTime::clock::now();
    std::error_code error;
    std::filesystem::last_write_time(folder / name, found->second.used, error);
  }

  void evictTo(std::size_t cap) {
    while (total > cap && !files.empty()) {
      auto oldest = files.begin();
      for (auto it = files.begin(); it != files.end(); ++it) {
        if (it->second.used < oldest->second.used) oldest = it;
      }
      std::error_code error;
      std::filesystem::remove(folder / oldest->first, error);
      remove(oldest->first);
    }
  }
};

DiskImageCache::DiskImageCache(std::size_t capBytes) : cap_(capBytes), worker_([this] { run(); }) {}

DiskImageCache::~DiskImageCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

std::optional<Bytes> DiskImageCache::read(const std::filesystem::path& folder, const std::string& name) {
  std::ifstream in(folder / name, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  post([folder, name](Index& index) {
    index.open(folder);
    index.touch(name);
  });
  return bytes;
}

void DiskImageCache::store(const std::filesystem::path& folder, const std::string& name, Bytes bytes) {
  post([folder, name, bytes = std::move(bytes), cap = cap_](Index& index) {
    index.open(folder);
    if (bytes.size() > cap) return;
    if (!writeFile(folder / name, bytes)) {
      Log::warning("could not write an image to the disk cache");
      return;
    }
    index.add(name, bytes.size(), FileTime::clock::now());
    index.evictTo(cap);
  });
}

void DiskImageCache::waitForWrites() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DiskImageCache::post(std::function<void(Index&)> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void DiskImageCache::run() {
  Index index;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, with nothing left to write
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job(index);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace kit
