#include "platform/store/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/AtomicFile.h"
#include "platform/store/XmlPropertyList.h"

namespace kit {

namespace {

// Both ways are recursive, in libplist too: deeper values are refused rather than risk the stack.
constexpr int kMaxDepth = 256;

struct PlistFree {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, PlistFree>;

struct MallocFree {
  void operator()(void* memory) const { std::free(memory); }
};

// libplist keeps texts as C strings: one holding a NUL would come back cut short.
bool fitsCString(const std::string& text) {
  return text.find('\0') == std::string::npos;
}

Node toNode(const Json& value, int depth);

Node listNode(const Json& list, int depth) {
  Node node(plist_new_array());
  for (const Json& item : list) {
    Node child = toNode(item, depth + 1);
    if (!child) return nullptr;
    plist_array_append_item(node.get(), child.release());
  }
  return node;
}

Node dictNode(const Json& object, int depth) {
  Node node(plist_new_dict());
  for (const auto& [key, value] : object.items()) {
    Node child = toNode(value, depth + 1);
    if (!child || !fitsCString(key)) return nullptr;
    plist_dict_set_item(node.get(), key.c_str(), child.release());
  }
  return node;
}

Node toNode(const Json& value, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (value.type()) {
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      return fitsCString(text) ? Node(plist_new_string(text.c_str())) : nullptr;
    }
    case Json::value_t::boolean:
      return Node(plist_new_bool(value.get<bool>() ? 1 : 0));
    case Json::value_t::number_integer:
      return Node(plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>())));
    case Json::value_t::number_unsigned:
      return Node(plist_new_uint(value.get<std::uint64_t>()));
    case Json::value_t::number_float:
      return Node(plist_new_real(value.get<double>()));
    case Json::value_t::binary: {
      const auto& bytes = value.get_binary();
      return Node(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case Json::value_t::array:
      return listNode(value, depth);
    case Json::value_t::object:
      return dictNode(value, depth);
    default:  // null and discarded values have no property-list form
      return nullptr;
  }
}

std::optional<Json> fromNode(plist_t node, int depth);

std::uint64_t bigEndian(const Bytes& bytes, std::size_t at, std::size_t size) {
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < size; ++i) number = (number << 8) | bytes[at + i];
  return number;
}

// Whether a binary property list holds a text with a NUL character. libplist aborts the process when asked for
// such a dictionary key, and no such text could be written back. A table that does not add up is left to libplist,
// which refuses it.
bool binaryHoldsNul(const Bytes& bytes) {
  constexpr std::size_t kHeader = 8, kTrailer = 32;
  if (bytes.size() < kHeader + kTrailer ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), 6) != "bplist") {
    return false;
  }
  const std::size_t trailer = bytes.size() - kTrailer;
  const std::size_t offsetSize = bytes[trailer + 6];
  const std::uint64_t objects = bigEndian(bytes, trailer + 8, 8);
  const std::uint64_t table = bigEndian(bytes, trailer + 24, 8);
  if (offsetSize == 0 || offsetSize > 8 || table > trailer || objects > (trailer - table) / offsetSize) return false;
  for (std::uint64_t i = 0; i < objects; ++i) {
    std::uint64_t at = bigEndian(bytes, table + i * offsetSize, offsetSize);
    if (at >= trailer) continue;
    const int type = bytes[at] >> 4;
    if (type != 0x5 && type != 0x6) continue;  // ASCII and UTF-16 texts
    std::uint64_t count = bytes[at++] & 0x0F;
    if (count == 0x0F) {
      if (at >= trailer || (bytes[at] >> 4) != 0x1) continue;
      const std::size_t size = std::size_t{1} << (bytes[at++] & 0x0F);
      if (size > 8 || size > trailer - at) continue;
      count = bigEndian(bytes, at, size);
      at += size;
    }
    const std::uint64_t unit = type == 0x5 ? 1 : 2;
    if (count > (trailer - at) / unit) continue;
    for (std::uint64_t c = 0; c < count; ++c) {
      if (unit == 1 ? bytes[at + c] == 0 : bytes[at + 2 * c] == 0 && bytes[at + 2 * c + 1] == 0) return true;
    }
  }
  return false;
}

bool looksLikeXml(const Bytes& bytes) {
  const auto first = std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return !std::isspace(byte); });
  return first != bytes.end() && *first == '<';
}

std::optional<Json> fromList(plist_t node, int depth) {
  Json list = Json::array();
  const std::uint32_t size = plist_array_get_size(node);
  for (std::uint32_t i = 0; i < size; ++i) {
    auto item = fromNode(plist_array_get_item(node, i), depth + 1);
    if (!item) return std::nullopt;
    list.push_back(std::move(*item));
  }
  return list;
}

std::optional<Json> fromDict(plist_t node, int depth) {
  Json object = Json::object();
  plist_dict_iter rawIterator = nullptr;
  plist_dict_new_iter(node, &rawIterator);
  const std::unique_ptr<void, MallocFree> iterator(rawIterator);
  while (true) {
    char* rawKey = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(node, iterator.get(), &rawKey, &value);
    const std::unique_ptr<char, MallocFree> key(rawKey);
    if (value == nullptr) return object;
    auto member = fromNode(value, depth + 1);
    if (!member || !key) return std::nullopt;
    object[key.get()] = std::move(*member);
  }
}

std::optional<Json> fromScalar(plist_t node) {
  std::uint64_t length = 0;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
      return Json(plist_bool_val_is_true(node) != 0);
    case PLIST_UINT: {
      std::uint64_t number = 0;
      plist_get_uint_val(node, &number);
      return Json(static_cast<std::int64_t>(number));
    }
    case PLIST_REAL: {
      double number = 0;
      plist_get_real_val(node, &number);
      return Json(number);
    }
    case PLIST_STRING: {
      const char* text = plist_get_string_ptr(node, &length);
      return Json(std::string(text, length));
    }
    case PLIST_DATA: {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
      return Json::binary(Bytes(bytes, bytes + length));
    }
    default:  // dates and archive references: nothing here writes them
      return std::nullopt;
  }
}

std::optional<Json> fromNode(plist_t node, int depth) {
  if (node == nullptr || depth > kMaxDepth) return std::nullopt;
  switch (plist_get_node_type(node)) {
    case PLIST_ARRAY:
      return fromList(node, depth);
    case PLIST_DICT:
      return fromDict(node, depth);
    default:
      return fromScalar(node);
  }
}

}  // namespace

std::optional<Bytes> PropertyList::toXml(const Json& value) {
  const Node node = toNode(value, 0);
  if (!node) return std::nullopt;
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node.get(), &xml, &length);
  if (xml == nullptr) return std::nullopt;
  // A carriage return written as itself reads back as a line feed (XML folds line ends): keep it a reference.
  Bytes bytes;
  bytes.reserve(length);
  for (const char* at = xml; at != xml + length; ++at) {
    if (*at == '\r') {
      bytes.insert(bytes.end(), {'&', '#', '1', '3', ';'});
    } else {
      bytes.push_back(static_cast<std::uint8_t>(*at));
    }
  }
  plist_to_xml_free(xml);
  return bytes;
}

std::optional<Json> PropertyList::fromBytes(const Bytes& bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  // What the fast reader refuses (texts holding characters XML forbids, say) goes to libplist, which is slow
  // on large texts but lenient.
  if (looksLikeXml(bytes)) {
    if (auto value = XmlPropertyList::read(bytes, kMaxDepth)) return value;
  }
  if (binaryHoldsNul(bytes)) return std::nullopt;
  plist_t raw = nullptr;
  plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &raw);
  const Node node(raw);
  return node ? fromNode(node.get(), 0) : std::nullopt;
}

std::optional<Json> PropertyList::readFile(const std::filesystem::path& file) {
  const auto bytes = AtomicFile::read(file);
  return bytes ? fromBytes(*bytes) : std::nullopt;
}

PropertyList::Loaded PropertyList::load(const std::filesystem::path& file, Json::value_t root) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return {State::Missing, Json()};
  if (AtomicFile::isUnreadable(file)) return {State::Unreadable, Json()};
  auto value = readFile(file);
  if (!value || value->type() != root) return {State::Damaged, Json()};
  return {State::Read, std::move(*value)};
}

bool PropertyList::writeFile(const std::filesystem::path& file, const Json& value) {
  const auto xml = toXml(value);
  return xml && AtomicFile::write(file, *xml);
}

}  // namespace kit
