#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/image/DiskImageCache.h"
#include "platform/image/Image.h"
#include "platform/net/HttpClient.h"

namespace kit {

// Loads images from addresses: a memory cache with a byte cap (a picture counts its pixels and its file, held in
// memory or open on disk), then a disk cache with a byte cap in the app container's caches folder (written off the
// main loop), then the network. A reply's bytes are held once, shared by
// the picture and the disk write; once written, the picture decodes from the cached file and lets go of them (see
// PictureFile). Replies always arrive later on the main loop; a second load of an address already loaded makes no
// request, and loads of one address in flight share one request. Used on the main loop only.
class RemoteImageLoader {
 public:
  using Done = std::function<void(std::shared_ptr<Image>)>;

  explicit RemoteImageLoader(std::shared_ptr<HttpClient> client, std::size_t memoryCapBytes = kDefaultMemoryCap,
                             std::size_t diskCapBytes = DiskImageCache::kDefaultCap);
  ~RemoteImageLoader();
  RemoteImageLoader(const RemoteImageLoader&) = delete;
  RemoteImageLoader& operator=(const RemoteImageLoader&) = delete;

  // The process's loader, made over a libcurl client with the shared cookie store on first use. The shop program
  // and tests install their own (over a fake or the real client); null makes the next shared() start afresh.
  static std::shared_ptr<RemoteImageLoader> shared();
  static void setShared(std::shared_ptr<RemoteImageLoader> loader);

  // done gets the image, or none for an invalid address or a failed or undecodable download.
  void load(const std::string& url, Done done);

  // Drops the memory cache (the disk cache stays).
  void clearMemory();
  // What the pictures in the memory cache count against its cap.
  std::size_t memoryBytes() const;
  // Blocks until the pictures downloaded so far are on disk.
  void waitForDiskWrites();

  static constexpr std::size_t kDefaultMemoryCap = 32u << 20;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kit
