#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/image/PictureFile.h"

namespace kit {

// Downloaded pictures kept as files in one folder (0700, files 0600) within a byte cap: past it, the least
// recently used files go. Writes and evictions run on a thread of the cache's own, without fsync: a lost file is
// fetched again and a damaged one is refused when read. A large picture read or written keeps its file open,
// so it still decodes once evicted (the disk's space comes back when the picture goes; the loader's memory cache
// counts the file against its cap, which bounds what is held so). Reads are on the caller's
// thread and count as a use. The cache never follows a link: a link where its folder should be is replaced by a real
// folder (what it points at is left alone), and within the folder it reads, times, evicts and cleans up only files of
// its own naming.
class DiskImageCache {
 public:
  explicit DiskImageCache(std::size_t capBytes = kDefaultCap);
  ~DiskImageCache();  // finishes the writes queued
  DiskImageCache(const DiskImageCache&) = delete;
  DiskImageCache& operator=(const DiskImageCache&) = delete;

  // The file for a key (an address) is named after the key's hash and holds the key on its first line, so two keys
  // of one hash never mix. The picture stored for the key (a large one read from its file only when decoded); none
  // when there is none.
  std::shared_ptr<PictureFile> read(const std::filesystem::path& folder, const std::string& key);
  // Writes the picture's bytes from memory, never copied. Once they are written a large picture reads them from its
  // file and lets go of them.
  void store(const std::filesystem::path& folder, const std::string& key, const std::shared_ptr<PictureFile>& picture);
  // Blocks until every write and eviction queued so far is done.
  void waitForWrites();

  std::size_t cap() const { return cap_; }

  // The key's 64-bit FNV-1a hash in sixteen hexadecimal digits.
  static std::string fileName(const std::string& key);

  static constexpr std::size_t kDefaultCap = 48u << 20;
  // A picture of this size or more is read from its file when decoded; a smaller one keeps its bytes in memory,
  // since the descriptors held would run out long before the memory they save mattered.
  static constexpr std::size_t kReadFromDiskFrom = 1u << 20;

 private:
  struct Index;

  void post(std::function<void(Index&)> job);
  void run();

  std::size_t cap_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void(Index&)>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace kit
