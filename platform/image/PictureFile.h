#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/core/Json.h"

namespace kit {

// A picture's file (PNG or JPEG) as an image decodes it: its bytes in memory, or the part of a file on disk that
// holds them (the disk picture cache's), read again for each decode. A picture kept off the screen then costs no
// memory for its file, and the file stays readable through the descriptor held even once the cache removes it.
// Safe from any thread.
class PictureFile {
 public:
  explicit PictureFile(Bytes bytes);
  // The size bytes from offset on in an open file; the descriptor is the PictureFile's from now on.
  PictureFile(int fd, std::size_t offset, std::size_t size);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  // The bytes held in memory (shared, never copied), or read from the disk for this caller alone; none when that
  // read falls short.
  std::shared_ptr<const Bytes> bytes() const;
  // The same bytes are now in the open file from offset on: the PictureFile takes the descriptor and lets go of
  // its bytes in memory (a caller of bytes() keeps its share until done). A file of another size is not taken.
  void keepIn(int fd, std::size_t offset);
  bool inMemory() const;
  std::size_t size() const { return size_; }

  // Whether the file ends as a whole PNG (its IEND chunk) or JPEG (its end marker) does: what refuses a file cut
  // short before it is shown, since pixels are decoded only when drawn.
  bool endsWhole() const;

 private:
  // The file's descriptor and offset, or -1 while the bytes are in memory.
  std::pair<int, std::size_t> onDisk() const;

  mutable std::mutex mutex_;
  std::shared_ptr<const Bytes> bytes_;
  int fd_ = -1;
  std::size_t offset_ = 0;
  const std::size_t size_;
};

}  // namespace kit
