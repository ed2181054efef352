#include "platform/store/XmlPropertyList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace kit {

namespace {

struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool named(const xmlNode* node, const char* name) {
  return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The element children, skipping the white space and comments between them.
const xmlNode* nextElement(const xmlNode* node) {
  while (node != nullptr && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

std::string textOf(const xmlNode* element) {
  std::string text;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr) {
      text += reinterpret_cast<const char*>(child->content);
    }
  }
  return text;
}

std::optional<Json> integer(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  if (text.find('-') != std::string::npos) {
    const long long number = std::strtoll(start, &end, 0);
    if (errno != 0 || end == start) return std::nullopt;
    return Json(static_cast<std::int64_t>(number));
  }
  // Kept as libplist keeps it: unsigned, read back as a signed 64-bit integer.
  const unsigned long long number = std::strtoull(start, &end, 0);
  if (errno != 0 || end == start) return std::nullopt;
  return Json(static_cast<std::int64_t>(number));
}

std::optional<Json> data(const std::string& text) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  Bytes bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=' || std::isspace(static_cast<unsigned char>(c))) continue;
    const auto value = kAlphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      bytes.insert(bytes.end(), {std::uint8_t(bits >> 16), std::uint8_t(bits >> 8), std::uint8_t(bits)});
      bits = 0;
      count = 0;
    }
  }
  if (count == 2) bytes.push_back(std::uint8_t(bits >> 4));
  if (count == 3) bytes.insert(bytes.end(), {std::uint8_t(bits >> 10), std::uint8_t(bits >> 2)});
  if (count == 1) return std::nullopt;
  return Json::binary(std::move(bytes));
}

std::optional<Json> scalar(const xmlNode* element) {
  if (named(element, "string")) return Json(textOf(element));
  if (named(element, "integer")) return integer(textOf(element));
  if (named(element, "real")) {
    const std::string text = textOf(element);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return Json(number);
  }
  if (named(element, "true")) return Json(true);
  if (named(element, "false")) return Json(false);
  if (named(element, "data")) return data(textOf(element));
  return std::nullopt;  // dates, and anything unknown
}

std::optional<Json> value(const xmlNode* element, int depth, int maxDepth) {
  if (depth > maxDepth) return std::nullopt;
  if (named(element, "array")) {
    Json list = Json::array();
    for (auto item = nextElement(element->children); item != nullptr; item = nextElement(item->next)) {
      auto read = value(item, depth + 1, maxDepth);
      if (!read) return std::nullopt;
      list.push_back(std::move(*read));
    }
    return list;
  }
  if (named(element, "dict")) {
    Json object = Json::object();
    for (auto key = nextElement(element->children); key != nullptr;) {
      const auto item = nextElement(key->next);
      if (!named(key, "key") || item == nullptr) return std::nullopt;
      auto read = value(item, depth + 1, maxDepth);
      if (!read) return std::nullopt;
      object[textOf(key)] = std::move(*read);
      key = nextElement(item->next);
    }
    return object;
  }
  return scalar(element);
}

}  // namespace

std::optional<Json> XmlPropertyList::read(const Bytes& bytes, int maxDepth) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  // No network, no outside entities; huge texts allowed (one message may hold megabytes of HTML).
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
  const std::unique_ptr<xmlDoc, DocumentFree> document(xmlReadMemory(
      reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr, nullptr, options));
  if (!document) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(document.get());
  if (root == nullptr || !named(root, "plist")) return std::nullopt;
  const xmlNode* top = nextElement(root->children);
  if (top == nullptr || nextElement(top->next) != nullptr) return std::nullopt;
  return value(top, 0, maxDepth);
}

}  // namespace kit
