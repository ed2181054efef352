#pragma once

#include <cstdint>

#include "platform/core/Json.h"

namespace kit {

// Looks over a binary property list ("bplist00") before libplist builds it. libplist follows object references
// by recursion and builds every reference anew, and checks nesting only once the whole tree is built: a file
// nested some ten thousand levels deep overflows the stack, and a few hundred bytes of arrays that each refer
// twice to the next expand to billions of nodes, as a few kilobytes naming one large text thousands of times
// expand to gigabytes.
class BinaryPropertyList {
 public:
  // Starts as a binary property list of any version does; only "bplist00" is buildable.
  static bool isBinary(const Bytes& bytes);

  // Whether libplist may build the file: its trailer and offset table fit in it, every object starts inside it,
  // every reference names an object of the table, no object holds itself, nothing lies deeper than maxDepth
  // below the top, the tree as built has no more nodes than the file has bytes, its texts and data (copied at
  // every reference) hold no more than the larger of kHeldBudget and kHeldPerFileByte for each byte of the file,
  // every text and data fits in the file, and no text holds a NUL character (libplist aborts on such a dictionary
  // key, and no such text could be written back). Walked without recursion, each object once.
  static bool isBuildable(const Bytes& bytes, int maxDepth);

  // The bytes of texts and data a file may build into whatever its size. libplist writes equal texts once, so a
  // store whose messages share one body builds into many times its size (65 sharing 2,000 characters, 40 times),
  // and how many share one has no bound; a read that builds 32 MiB of texts peaks under 100 MB.
  static constexpr std::uint64_t kHeldBudget = 32u << 20;
  // For a larger file, what it may build into for each of its bytes.
  static constexpr std::uint64_t kHeldPerFileByte = 32;
};

}  // namespace kit
