#include "platform/image/DiskImageCache.h"

#include <chrono>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

namespace kit {

namespace {

using FileTime = std::filesystem::file_time_type;

void makeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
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
  auto bytes = AtomicFile::read(folder / name);
  if (!bytes) return std::nullopt;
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
    if (!AtomicFile::write(folder / name, bytes, AtomicFile::Sync::Unsynced)) {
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
