#include "platform/store/BinaryPropertyList.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kit {

namespace {

constexpr std::size_t kHeader = 8, kTrailer = 32;

std::uint64_t bigEndian(const Bytes& bytes, std::size_t at, std::size_t size) {
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < size; ++i) number = (number << 8) | bytes[at + i];
  return number;
}

// What the trailer says: the sizes of an offset and of a reference, the number of objects, the top object and
// where the offset table starts. Objects lie between the header and the trailer.
struct Layout {
  std::size_t end;
  std::size_t offsetSize;
  std::size_t refSize;
  std::uint64_t objects;
  std::uint64_t top;
  std::uint64_t table;
};

std::optional<Layout> layoutOf(const Bytes& bytes) {
  if (bytes.size() < kHeader + kTrailer) return std::nullopt;
  const std::size_t trailer = bytes.size() - kTrailer;
  const Layout layout{trailer,
                      bytes[trailer + 6],
                      bytes[trailer + 7],
                      bigEndian(bytes, trailer + 8, 8),
                      bigEndian(bytes, trailer + 16, 8),
                      bigEndian(bytes, trailer + 24, 8)};
  const bool fits = layout.offsetSize >= 1 && layout.offsetSize <= 8 && layout.refSize >= 1 && layout.refSize <= 8 &&
                    layout.table >= kHeader && layout.table <= trailer &&
                    layout.objects <= (trailer - layout.table) / layout.offsetSize && layout.top < layout.objects;
  if (!fits) return std::nullopt;
  return layout;
}

// An object's count (of entries, bytes or characters) and where its contents start: the count is the marker's
// low nibble or, when that is 0xF, the integer object that follows the marker.
struct Counted {
  std::size_t at;
  std::uint64_t count;
};

std::optional<Counted> countedAt(const Bytes& bytes, std::size_t at, std::size_t end) {
  const std::uint64_t nibble = bytes[at++] & 0x0F;
  if (nibble != 0x0F) return Counted{at, nibble};
  if (at >= end || (bytes[at] >> 4) != 0x1) return std::nullopt;
  const std::size_t size = std::size_t{1} << (bytes[at++] & 0x0F);
  if (size > 8 || size > end - at) return std::nullopt;
  return Counted{at + size, bigEndian(bytes, at, size)};
}

// Whether a text of units this wide (1 for ASCII, 2 for UTF-16) holds a NUL character.
bool holdsNul(Bytes::const_iterator first, Bytes::const_iterator last, std::size_t unit) {
  for (auto unitAt = first; unitAt != last; unitAt += static_cast<std::ptrdiff_t>(unit)) {
    if (std::all_of(unitAt, unitAt + static_cast<std::ptrdiff_t>(unit), [](std::uint8_t byte) { return byte == 0; })) {
      return true;
    }
  }
  return false;
}

// The bytes a data (0x4), ASCII text (0x5) or UTF-16 text (0x6) object holds, as the file keeps them; none when
// they run past the objects or a text holds a NUL character.
std::optional<std::uint64_t> heldBytes(const Bytes& bytes, std::size_t at, std::size_t end) {
  const int kind = bytes[at] >> 4;
  const auto counted = countedAt(bytes, at, end);
  if (!counted) return std::nullopt;
  const std::size_t unit = kind == 0x6 ? 2 : 1;
  if (counted->count > (end - counted->at) / unit) return std::nullopt;
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(counted->at);
  const auto last = first + static_cast<std::ptrdiff_t>(counted->count * unit);
  if (kind != 0x4 && holdsNul(first, last, unit)) return std::nullopt;
  return counted->count * unit;
}

// Depth-first over the objects from the top, each object walked once: an object on the current path is a cycle,
// and a finished one is taken with the levels, nodes and bytes of texts and data it was found to build into.
class Walk {
 public:
  Walk(const Bytes& bytes, const Layout& layout, int maxDepth)
      : bytes_(bytes),
        layout_(layout),
        maxDepth_(static_cast<std::size_t>(maxDepth)),
        maxHeld_(std::max(BinaryPropertyList::kHeldBudget, BinaryPropertyList::kHeldPerFileByte * bytes.size())),
        marks_(layout.objects, Mark::Unseen),
        levels_(layout.objects),
        nodes_(layout.objects),
        held_(layout.objects) {}

  bool run() {
    if (!enter(layout_.top)) return false;
    while (!path_.empty()) {
      Frame& frame = path_.back();
      if (frame.next == frame.refs) {
        const std::uint64_t done = finish();
        if (!path_.empty() && !adopt(done)) return false;
        continue;
      }
      const std::uint64_t child = bigEndian(bytes_, frame.at + frame.next++ * layout_.refSize, layout_.refSize);
      if (child >= layout_.objects || marks_[child] == Mark::OnPath) return false;
      if (marks_[child] == Mark::Unseen) {
        if (path_.size() > maxDepth_ || !enter(child)) return false;
        if (marks_[child] == Mark::OnPath) continue;
      }
      if (!adopt(child)) return false;
    }
    return true;
  }

 private:
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  // A container on the path: where its references start, how many there are (a dictionary's keys, then its
  // values), the next one to follow, and the levels, nodes and held bytes found below it so far, itself included.
  struct Frame {
    std::uint64_t object;
    std::size_t at;
    std::uint64_t refs;
    std::uint64_t next;
    std::size_t levels;
    std::uint64_t nodes;
    std::uint64_t held;
  };

  // Opens an object: a container goes on the path, anything else is finished at once.
  bool enter(std::uint64_t object) {
    const std::uint64_t offset = bigEndian(bytes_, layout_.table + object * layout_.offsetSize, layout_.offsetSize);
    if (offset < kHeader || offset >= layout_.end) return false;
    const auto at = static_cast<std::size_t>(offset);
    const int kind = bytes_[at] >> 4;
    if (kind == 0xA || kind == 0xC || kind == 0xD) {  // array, set, dictionary
      const auto counted = countedAt(bytes_, at, layout_.end);
      const std::uint64_t perEntry = kind == 0xD ? 2 : 1;
      if (!counted || counted->count > (layout_.end - counted->at) / layout_.refSize / perEntry) return false;
      marks_[object] = Mark::OnPath;
      path_.push_back({object, counted->at, counted->count * perEntry, 0, 1, 1, 0});
      return true;
    }
    std::uint64_t held = 0;
    if (kind == 0x4 || kind == 0x5 || kind == 0x6) {
      const auto payload = heldBytes(bytes_, at, layout_.end);
      if (!payload) return false;
      held = *payload;
    }
    marks_[object] = Mark::Done;
    levels_[object] = 1;
    nodes_[object] = 1;
    held_[object] = held;
    return true;
  }

  std::uint64_t finish() {
    const Frame& frame = path_.back();
    marks_[frame.object] = Mark::Done;
    levels_[frame.object] = frame.levels;
    nodes_[frame.object] = frame.nodes;
    held_[frame.object] = frame.held;
    const std::uint64_t object = frame.object;
    path_.pop_back();
    return object;
  }

  // Takes a finished child into the container at the end of the path.
  bool adopt(std::uint64_t child) {
    Frame& frame = path_.back();
    if (path_.size() + levels_[child] - 1 > maxDepth_) return false;
    frame.levels = std::max(frame.levels, levels_[child] + 1);
    frame.nodes += nodes_[child];
    frame.held += held_[child];
    return frame.nodes <= bytes_.size() && frame.held <= maxHeld_;
  }

  const Bytes& bytes_;
  const Layout& layout_;
  const std::size_t maxDepth_;
  const std::uint64_t maxHeld_;
  std::vector<Mark> marks_;
  std::vector<std::size_t> levels_;
  std::vector<std::uint64_t> nodes_;
  std::vector<std::uint64_t> held_;
  std::vector<Frame> path_;
};

}  // namespace

bool BinaryPropertyList::isBinary(const Bytes& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).starts_with("bplist");
}

bool BinaryPropertyList::isBuildable(const Bytes& bytes, int maxDepth) {
  if (!std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).starts_with("bplist00")) {
    return false;
  }
  const auto layout = layoutOf(bytes);
  return layout && Walk(bytes, *layout, maxDepth).run();
}

}  // namespace kit
