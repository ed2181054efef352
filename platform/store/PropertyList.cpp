#include "platform/store/PropertyList.h"

#include <plist/plist.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/AtomicFile.h"
#include "platform/store/BinaryPropertyList.h"
#include "platform/store/XmlPropertyList.h"

namespace kit {

namespace {

// Both ways are recursive, in libplist too: deeper values are refused rather than risk the stack.
constexpr int kMaxDepth = 256;
constexpr std::size_t kLenientXmlLimit = 64 * 1024;

struct PlistFree {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, PlistFree>;

struct MallocFree {
  void operator()(void* memory) const { std::free(memory); }
};

// Which form keeps a text. XML 1.0 has no way to write most control characters, nor U+FFFE and U+FFFF, not even
// as references; the binary form keeps them. Neither keeps a NUL character (libplist keeps texts as C strings)
// nor bytes that are no UTF-8 (libplist turns them into UTF-16 for the binary form; XML readers refuse them).
enum class Form { Xml, Binary, None };

Form formFor(const std::string& text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return Form::None;
  const auto length = static_cast<std::int32_t>(text.size());
  Form form = Form::Xml;
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(text.data(), i, length, c);
    if (c <= 0) return Form::None;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) form = Form::Binary;
  }
  return form;
}

Node scalarNode(const Json& value) {
  switch (value.type()) {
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
    default:  // null and discarded values have no property-list form
      return nullptr;
  }
}

// Builds libplist's tree of a value, noting in form the form its texts need.
class NodeBuilder {
 public:
  Node build(const Json& value, int depth) {
    if (depth > kMaxDepth) return nullptr;
    switch (value.type()) {
      case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        return takes(text) ? Node(plist_new_string(text.c_str())) : nullptr;
      }
      case Json::value_t::array:
        return listNode(value, depth);
      case Json::value_t::object:
        return dictNode(value, depth);
      default:
        return scalarNode(value);
    }
  }

  Form form = Form::Xml;

 private:
  bool takes(const std::string& text) {
    const Form needed = formFor(text);
    form = std::max(form, needed);
    return needed != Form::None;
  }

  Node listNode(const Json& list, int depth) {
    Node node(plist_new_array());
    for (const Json& item : list) {
      Node child = build(item, depth + 1);
      if (!child) return nullptr;
      plist_array_append_item(node.get(), child.release());
    }
    return node;
  }

  Node dictNode(const Json& object, int depth) {
    Node node(plist_new_dict());
    for (const auto& [key, value] : object.items()) {
      Node child = build(value, depth + 1);
      if (!child || !takes(key)) return nullptr;
      plist_dict_set_item(node.get(), key.c_str(), child.release());
    }
    return node;
  }
};

std::optional<Json> fromNode(plist_t node, int depth);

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

std::optional<Json> built(const Bytes& bytes) {
  plist_t raw = nullptr;
  plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &raw);
  const Node node(raw);
  return node ? fromNode(node.get(), 0) : std::nullopt;
}

std::optional<Bytes> xmlOf(plist_t node) {
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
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

std::optional<Bytes> binaryOf(plist_t node) {
  char* binary = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(node, &binary, &length);
  if (binary == nullptr) return std::nullopt;
  Bytes bytes(binary, binary + length);
  plist_to_bin_free(binary);
  return bytes;
}

// A value's bytes, or why it has none.
struct Encoded {
  std::optional<Bytes> bytes;
  WriteResult refusal = WriteResult::written();
};

Encoded encode(const Json& value) {
  NodeBuilder builder;
  const Node node = builder.build(value, 0);
  if (!node) return {std::nullopt, WriteResult::refused("a value a property list cannot hold")};
  const bool binary = builder.form == Form::Binary;
  auto bytes = binary ? binaryOf(node.get()) : xmlOf(node.get());
  if (!bytes) return {std::nullopt, WriteResult::failed("libplist could not write the value")};
  // libplist writes equal texts once; what reads back as more than the reader takes is not written at all, so a
  // file written here is never one that is refused, and moved aside, when read. The value may fit another time, in
  // a store that holds less.
  if (binary && !BinaryPropertyList::isBuildable(*bytes, kMaxDepth)) {
    return {std::nullopt, WriteResult::failed("over the size budget of a store")};
  }
  return {std::move(bytes), WriteResult::written()};
}

}  // namespace

std::optional<Bytes> PropertyList::toBytes(const Json& value) {
  return encode(value).bytes;
}

std::optional<Json> PropertyList::fromBytes(const Bytes& bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  if (BinaryPropertyList::isBinary(bytes)) {
    return BinaryPropertyList::isBuildable(bytes, kMaxDepth) ? built(bytes) : std::nullopt;
  }
  if (looksLikeXml(bytes)) {
    if (auto value = XmlPropertyList::read(bytes, kMaxDepth)) return value;
  }
  // libplist reads some XML the reader above refuses, but it unescapes each entity by moving the rest of the
  // text, which is quadratic: only small files are left to it. It reads past entity declarations, which make a
  // file damaged all the same.
  if (bytes.size() > kLenientXmlLimit || XmlPropertyList::declaresEntities(bytes)) return std::nullopt;
  return built(bytes);
}

std::optional<Json> PropertyList::readFile(const std::filesystem::path& file) {
  const auto bytes = AtomicFile::read(file);
  return bytes ? fromBytes(*bytes) : std::nullopt;
}

PropertyList::Loaded PropertyList::load(const std::filesystem::path& file, Json::value_t root) {
  auto contents = AtomicFile::load(file);
  switch (contents.found) {
    case AtomicFile::Access::Missing:
      return {State::Missing, Json()};
    case AtomicFile::Access::Unreadable:
      return {State::Unreadable, Json()};
    case AtomicFile::Access::NoDescriptor:
      return {State::NotOpened, Json()};
    case AtomicFile::Access::Readable:
      break;
  }
  auto value = fromBytes(contents.bytes);
  if (!value || value->type() != root) return {State::Damaged, Json()};
  return {State::Read, std::move(*value)};
}

WriteResult PropertyList::writeFile(const std::filesystem::path& file, const Json& value) {
  auto encoded = encode(value);
  if (!encoded.bytes) return encoded.refusal;
  return AtomicFile::write(file, *encoded.bytes);
}

}  // namespace kit
