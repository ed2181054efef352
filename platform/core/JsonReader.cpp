#include "platform/core/JsonReader.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kit {

namespace {

using Members = Json::object_t::Container;

// Small objects are searched by scanning; larger ones get an index of their members' positions.
constexpr std::size_t kScanLimit = 16;

class MemberIndex {
 public:
  explicit MemberIndex(const Members& members) : positions_(members.size() * 2, Hash{&members}, Equal{&members}) {
    for (std::size_t i = 0; i < members.size(); ++i) positions_.insert(i);
  }

  // Indexes the last member; answers the position of an earlier one with the same key, if any.
  std::optional<std::size_t> addLast(const Members& members) {
    const auto [found, added] = positions_.insert(members.size() - 1);
    if (added) return std::nullopt;
    return *found;
  }

 private:
  struct Hash {
    const Members* members;
    std::size_t operator()(std::size_t i) const { return std::hash<std::string>{}((*members)[i].first); }
  };
  struct Equal {
    const Members* members;
    bool operator()(std::size_t a, std::size_t b) const { return (*members)[a].first == (*members)[b].first; }
  };
  std::unordered_set<std::size_t, Hash, Equal> positions_;
};

struct Frame {
  Json* container;
  std::unique_ptr<MemberIndex> index;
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
    members.emplace_back(std::move(key), nullptr);
    slot_ = &members.back().second;
    const auto earlier = earlierPosition(frame, members);
    if (earlier) {
      members.pop_back();
      slot_ = &members[*earlier].second;
    }
    return true;
  }

 private:
  static std::optional<std::size_t> earlierPosition(Frame& frame, const Members& members) {
    if (frame.index) return frame.index->addLast(members);
    const auto& last = members.back().first;
    for (std::size_t i = 0; i + 1 < members.size(); ++i) {
      if (members[i].first == last) return i;
    }
    if (members.size() >= kScanLimit) frame.index = std::make_unique<MemberIndex>(members);
    return std::nullopt;
  }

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
    frames_.pop_back();
    return true;
  }

  int maxDepth_;
  bool tooDeep_ = false;
  Json root_;
  Json* slot_ = nullptr;
  std::vector<Frame> frames_;
};

}  // namespace

JsonReading JsonReader::read(std::string_view text, int maxDepth) {
  Builder builder(maxDepth);
  const bool read =
      Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, false);
  if (read) return JsonReading{builder.take(), JsonRefusal::None};
  return JsonReading{std::nullopt, builder.tooDeep() ? JsonRefusal::TooDeep : JsonRefusal::Unreadable};
}

JsonReading JsonReader::read(const Bytes& bytes, int maxDepth) {
  return read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), maxDepth);
}

}  // namespace kit
