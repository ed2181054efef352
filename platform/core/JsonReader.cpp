#include "platform/core/JsonReader.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kit {

namespace {

// Touching fresh memory dominates building a large value, and a 2 MiB page takes one fault where 4 KiB
// pages take 512. Only whole huge pages inside the block are advised.
void adviseHugePages(void* start, std::size_t length) {
  constexpr std::uintptr_t kHuge = 2u << 20;
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + length) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

using Members = Json::object_t::Container;

// Small objects find a repeated key by scanning, as it arrives.
constexpr std::size_t kScanLimit = 16;

// A large object grows eightfold: each growth copies every member into memory touched for the first time,
// and capacity never written costs no memory.
constexpr std::size_t kLargeObject = 4096;

// A large object finds its repeated keys once, when it closes, by sorting its keys' hashes: a hash table
// probed as each key arrives costs a cache miss a member.
class RepeatedKeys {
 public:
  explicit RepeatedKeys(const Members& members) {
    for (std::size_t i = 0; i < members.size(); ++i) add(members, i);
  }

  // Follows the members' own growth, so both grow in the same large steps.
  void reserve(std::size_t capacity) {
    keyed_.reserve(capacity);
    adviseHugePages(keyed_.data(), keyed_.capacity() * sizeof(std::uint64_t));
  }

  void add(const Members& members, std::size_t position) {
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string>{}(members[position].first));
    keyed_.push_back(std::uint64_t{hash} << 32 | position);
  }

  // Each repeated key keeps its first place and takes its last value.
  void fold(Members& members) {
    sortByHash();
    std::vector<bool> dropped;
    for (std::size_t run = 0; run < keyed_.size();) {
      std::size_t end = run + 1;
      while (end < keyed_.size() && hashOf(keyed_[end]) == hashOf(keyed_[run])) ++end;
      if (end - run > 1) foldRun(members, run, end, dropped);
      run = end;
    }
    if (!dropped.empty()) keepUndropped(members, dropped);
  }

 private:
  // By hash, then place. A very large object takes two stable passes of sixteen bits each over the hashes
  // (places arrive in order), where a comparison sort costs a third of the whole reading; their tables would
  // outweigh a smaller object.
  void sortByHash() {
    if (keyed_.size() < kRadixSortFrom) {
      std::sort(keyed_.begin(), keyed_.end());
      return;
    }
    std::vector<std::uint64_t> spare(keyed_.size());
    for (const int shift : {32, 48}) {
      std::vector<std::size_t> starts(1u << 16, 0);
      for (const std::uint64_t keyed : keyed_) ++starts[(keyed >> shift) & 0xffff];
      std::size_t next = 0;
      for (std::size_t& start : starts) next += std::exchange(start, next);
      for (const std::uint64_t keyed : keyed_) spare[starts[(keyed >> shift) & 0xffff]++] = keyed;
      keyed_.swap(spare);
    }
  }

  static constexpr std::size_t kRadixSortFrom = 1u << 16;

  static std::uint32_t hashOf(std::uint64_t keyed) { return static_cast<std::uint32_t>(keyed >> 32); }
  static std::size_t positionOf(std::uint64_t keyed) { return static_cast<std::uint32_t>(keyed); }

  // Keys of one hash, sorted by name and then place: each name's first is its place, its last its value.
  void foldRun(Members& members, std::size_t run, std::size_t end, std::vector<bool>& dropped) {
    const auto begin = keyed_.begin() + static_cast<std::ptrdiff_t>(run);
    const auto finish = keyed_.begin() + static_cast<std::ptrdiff_t>(end);
    std::sort(begin, finish, [&](std::uint64_t a, std::uint64_t b) {
      const std::size_t left = positionOf(a);
      const std::size_t right = positionOf(b);
      return std::tie(members[left].first, left) < std::tie(members[right].first, right);
    });
    for (auto group = begin; group != finish;) {
      const std::size_t place = positionOf(*group);
      auto next = group + 1;
      while (next != finish && members[positionOf(*next)].first == members[place].first) ++next;
      if (next - group > 1) {
        if (dropped.empty()) dropped.resize(members.size());
        members[place].second = std::move(members[positionOf(*(next - 1))].second);
        for (auto later = group + 1; later != next; ++later) dropped[positionOf(*later)] = true;
      }
      group = next;
    }
  }

  static void keepUndropped(Members& members, const std::vector<bool>& dropped) {
    Members kept;
    kept.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!dropped[i]) kept.emplace_back(std::move(members[i]));
    }
    members = std::move(kept);
  }

  std::vector<std::uint64_t> keyed_;
};

struct Frame {
  Json* container;
  std::unique_ptr<RepeatedKeys> repeats;
};

// Builds the value as nlohmann's own reader does, except for how an object finds a repeated key.
class Builder : public nlohmann::json_sax<Json> {
 public:
  explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

  bool tooDeep() const { return tooDeep_; }
  Json take() { return std::move(root_); }

  bool null() override { return put(nullptr) != nullptr; }
  bool boolean(bool value) override { return put(value) != nullptr; }
  bool number_integer(number_integer_t value) override { return put(value) != nullptr; }
  bool number_unsigned(number_unsigned_t value) override { return put(value) != nullptr; }
  bool number_float(number_float_t value, const string_t&) override { return put(value) != nullptr; }
  bool string(string_t& value) override { return put(std::move(value)) != nullptr; }
  bool binary(binary_t& value) override { return put(Json::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool key(string_t& key) override {
    Frame& frame = frames_.back();
    Members& members = frame.container->get_ref<Json::object_t&>();
    if (members.size() == members.capacity() && members.size() >= kLargeObject) {
      members.reserve(members.size() * 8);
      adviseHugePages(members.data(), members.capacity() * sizeof(Members::value_type));
      if (frame.repeats) frame.repeats->reserve(members.capacity());
    }
    if (!frame.repeats) {
      for (auto& [name, value] : members) {
        if (name != key) continue;
        slot_ = &value;
        return true;
      }
    }
    members.emplace_back(std::move(key), nullptr);
    slot_ = &members.back().second;
    if (frame.repeats) {
      frame.repeats->add(members, members.size() - 1);
    } else if (members.size() >= kScanLimit) {
      frame.repeats = std::make_unique<RepeatedKeys>(members);
    }
    return true;
  }

 private:
  template <typename Value>
  Json* put(Value&& value) {
    if (frames_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    Json& container = *frames_.back().container;
    if (container.is_array()) {
      container.get_ref<Json::array_t&>().emplace_back(std::forward<Value>(value));
      return &container.back();
    }
    *slot_ = Json(std::forward<Value>(value));
    return slot_;
  }

  bool open(Json empty) {
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    frames_.push_back(Frame{put(std::move(empty)), nullptr});
    return true;
  }

  bool close() {
    Frame& frame = frames_.back();
    if (frame.repeats) frame.repeats->fold(frame.container->get_ref<Json::object_t&>());
    frames_.pop_back();
    return true;
  }

  int maxDepth_;
  bool tooDeep_ = false;
  Json root_;
  Json* slot_ = nullptr;
  std::vector<Frame> frames_;
};

template <typename Iterator>
JsonReading readWith(Iterator begin, Iterator end, nlohmann::detail::input_format_t format, int maxDepth) {
  Builder builder(maxDepth);
  if (Json::sax_parse(begin, end, &builder, format, true, false)) return JsonReading{builder.take(), JsonRefusal::None};
  return JsonReading{std::nullopt, builder.tooDeep() ? JsonRefusal::TooDeep : JsonRefusal::Unreadable};
}

}  // namespace

JsonReading JsonReader::read(std::string_view text, int maxDepth) {
  // Members' places are kept in 32 bits: 2^32 members of an object take more text than this.
  constexpr std::size_t kLongestText = std::size_t{4} << 32;
  if (text.size() >= kLongestText) return JsonReading{std::nullopt, JsonRefusal::Unreadable};
  return readWith(text.begin(), text.end(), nlohmann::detail::input_format_t::json, maxDepth);
}

JsonReading JsonReader::read(const Bytes& bytes, int maxDepth) {
  return read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), maxDepth);
}

JsonReading JsonReader::readCbor(const Bytes& bytes, int maxDepth) {
  return readWith(bytes.begin(), bytes.end(), nlohmann::detail::input_format_t::cbor, maxDepth);
}

}  // namespace kit
