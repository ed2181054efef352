/*
 * Holds a picture file's bytes, first in memory and, once keepIn hands it a matching descriptor,
 * as a range of that file on disk, dropping the memory copy. bytes() gives the bytes either way,
 * reading them from disk each time they are asked for there, and endsWhole checks only the last
 * few bytes for a PNG or JPEG end. A mutex guards the switch between the two forms; the descriptor
 * is kept once taken and closed when the PictureFile goes.
 */
#include "platform/image/PictureFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>

namespace kit {

namespace {

// Reads size bytes at offset, short only at the file's end or on an error.
bool readPictureBytesAt(int fd, std::uint8_t* into, std::size_t size, std::size_t offset) {
  std::size_t done = 0;
  while (done < size) {
    // pread leaves the descriptor's position alone, so several threads can read through the same
    // descriptor.
    const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes is the file's end before size bytes came.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

template <std::size_t N>
bool tailEndsWith(const std::uint8_t* tail, std::size_t length, const std::uint8_t (&end)[N]) {
  return length >= N && std::equal(std::begin(end), std::end(end), tail + length - N);
}

}  // namespace

PictureFile::PictureFile(Bytes bytes) : size_(bytes.size()) {
  bytes_ = std::make_shared<const Bytes>(std::move(bytes));
}

PictureFile::PictureFile(int fd, std::size_t offset, std::size_t size) : fd_(fd), offset_(offset), size_(size) {}

PictureFile::~PictureFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::pair<int, std::size_t> PictureFile::onDisk() const {
  std::lock_guard lock(mutex_);
  // The descriptor is reported as -1 while the bytes are in memory, so callers read from disk only
  // once keepIn has taken one.
  return {bytes_ ? -1 : fd_, offset_};
}

std::shared_ptr<const Bytes> PictureFile::bytes() const {
  {
    std::lock_guard lock(mutex_);
    if (bytes_) return bytes_;
  }
  // The descriptor, once taken, stays until the PictureFile goes: read without holding the lock.
  const auto [fd, offset] = onDisk();
  // Each call reads a new copy from disk and keeps none of it.
  auto read = std::make_shared<Bytes>(size_);
  if (!readPictureBytesAt(fd, read->data(), size_, offset)) return nullptr;
  return read;
}

void PictureFile::keepIn(int fd, std::size_t offset) {
  struct stat status {};
  std::lock_guard lock(mutex_);
  // The descriptor is taken only when none is held yet and the file ends exactly where the picture
  // does; otherwise it is closed here, so the caller gives it up either way.
  if (fd_ >= 0 || ::fstat(fd, &status) != 0 || static_cast<std::size_t>(status.st_size) != offset + size_) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  offset_ = offset;
  bytes_.reset();
}

bool PictureFile::inMemory() const {
  std::lock_guard lock(mutex_);
  return bytes_ != nullptr;
}

bool PictureFile::endsWhole() const {
  static constexpr std::uint8_t pngEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  static constexpr std::uint8_t jpegEnd[] = {0xFF, 0xD9};
  std::uint8_t tail[std::size(pngEnd)] = {};
  // At most the 12 bytes of a PNG's IEND chunk; a shorter file compares what it has.
  const std::size_t length = std::min(size_, std::size(tail));
  {
    std::lock_guard lock(mutex_);
    if (bytes_) std::copy(bytes_->end() - static_cast<std::ptrdiff_t>(length), bytes_->end(), tail);
  }
  if (const auto [fd, offset] = onDisk(); fd >= 0 && !readPictureBytesAt(fd, tail, length, offset + size_ - length)) {
    return false;
  }
  // A whole PNG ends with its IEND chunk, a JPEG with its FF D9 end marker.
  return tailEndsWith(tail, length, pngEnd) || tailEndsWith(tail, length, jpegEnd);
}

}  // namespace kit
