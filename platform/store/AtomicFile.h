#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/core/Json.h"
#include "platform/store/WriteResult.h"

namespace kit {

// Whole-file reads and writes. A write goes to a temporary file that is flushed and renamed over the old
// one (mode 0600), so a failed write leaves the old file whole. A file that is there but cannot be read is
// never written over: what it holds is not known, so it is left alone and the write fails. A read takes its answer
// from its own open and reads, never from a second look. A failed write is not logged here: its result says why,
// for the caller to tell.
class AtomicFile {
 public:
  // Synced waits until the bytes and the rename are on the disk. Unsynced skips the wait, for what can be made
  // again (pictures of the screen): the file is still never seen half-written, but a crash soon after may lose it.
  enum class Sync { Synced, Unsynced };

  static WriteResult write(const std::filesystem::path& file, const Bytes& bytes, Sync sync = Sync::Synced);

  // The same for a name within an open folder, never following a link there: the write replaces a link at the
  // name itself, leaving what it points at alone. The file is the parts one after another, written from where they
  // are (a large file is never gathered first).
  using Parts = std::span<const std::span<const std::uint8_t>>;
  static WriteResult writeAt(int folder, const std::string& name, Parts parts, Sync sync = Sync::Synced);

  // What a reader finds at a path: nothing, a regular file it opens, something it cannot read (permissions, an
  // input/output error, no regular file), or no answer: the process or the system had no descriptor to spare, which
  // says nothing of the file. A path that cannot be opened for want of a descriptor is looked up without one, so a
  // file that is not there is Missing all the same.
  enum class Access { Missing, Readable, Unreadable, NoDescriptor };

  // A whole file as one open and its reads found it; the bytes are there when it was Readable.
  struct Contents {
    Access found;
    Bytes bytes;
  };
  static Contents load(const std::filesystem::path& file);
  // The bytes of a file that could be read whole; none otherwise.
  static std::optional<Bytes> read(const std::filesystem::path& file);
  // Keeps a damaged file beside itself as "<name>.damaged" ("<name>.damaged-2" and on when taken), so a
  // fresh one can be written; the new path, or none when it could not be moved (logged either way).
  static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);
};

}  // namespace kit
