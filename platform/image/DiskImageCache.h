#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Json.h"

namespace kit {

// Downloaded pictures kept as files in one folder (0700, files 0600) within a byte cap: past it, the least
// recently used files go. Writes and evictions run on a thread of the cache's own, without fsync: a lost file is
// fetched again and a damaged one is refused when read. Reads are on the caller's thread and count as a use.
// The cache never follows a link: a link where its folder should be is replaced by a real folder (what it points
// at is left alone), and within the folder it reads, times, evicts and cleans up only files of its own naming.
class DiskImageCache {
 public:
  explicit DiskImageCache(std::size_t capBytes = kDefaultCap);
  ~DiskImageCache();  // finishes the writes queued
  DiskImageCache(const DiskImageCache&) = delete;
  DiskImageCache& operator=(const DiskImageCache&) = delete;

  // The file for a key (an address) is named after the key's hash.
  std::optional<Bytes> read(const std::filesystem::path& folder, const std::string& key);
  void store(const std::filesystem::path& folder, const std::string& key, Bytes bytes);
  // Blocks until every write and eviction queued so far is done.
  void waitForWrites();

  std::size_t cap() const { return cap_; }

  // The key's 64-bit FNV-1a hash in sixteen hexadecimal digits.
  static std::string fileName(const std::string& key);

  static constexpr std::size_t kDefaultCap = 48u << 20;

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
