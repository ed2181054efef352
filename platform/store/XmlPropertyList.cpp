#include "platform/store/XmlPropertyList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kit {

namespace {

struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

struct ParserFree {
  void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

bool named(const xmlNode* node, const char* name) {
  return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The element children, skipping the white space and comments between them.
const xmlNode* nextElement(const xmlNode* node) {
  while (node != nullptr && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

// Files written before the binary form was used for them hold the characters XML 1.0 forbids as they are: the C0
// controls but NUL, tab, line feed and carriage return, and U+FFFE and U+FFFF. Such a file is read by standing a
// private-use character that the file does not use (as itself or as a reference) in for each, and putting the
// forbidden ones back in every text.
class StandIns {
 public:
  // None when the file needs none, or when the private-use area has too few characters the file leaves unused.
  static std::optional<StandIns> forFile(const Bytes& bytes) {
    StandIns standIns;
    std::vector<bool> used(kLast - kFirst + 1);
    bool needed = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      const int kind = forbiddenAt(bytes, at);
      if (kind >= 0) {
        needed = standIns.wanted_[static_cast<std::size_t>(kind)] = true;
      } else if (const auto privateUse = privateUseCharacterAt(bytes, at)) {
        used[*privateUse - kFirst] = true;
      } else if (const auto referred = privateUseReferenceAt(bytes, at)) {
        used[*referred - kFirst] = true;
      }
    }
    if (!needed) return std::nullopt;
    char32_t next = kFirst;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
      if (!standIns.wanted_[kind]) continue;
      while (next <= kLast && used[next - kFirst]) ++next;
      if (next > kLast) return std::nullopt;
      standIns.standIn_[kind] = next;
      standIns.original_[next] = original(kind);
      ++next;
    }
    return standIns;
  }

  Bytes apply(const Bytes& bytes) const {
    Bytes applied;
    applied.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      const int kind = forbiddenAt(bytes, at);
      if (kind < 0) {
        applied.push_back(bytes[at]);
        continue;
      }
      const char32_t standIn = standIn_[static_cast<std::size_t>(kind)];
      applied.insert(applied.end(), {std::uint8_t(0xE0 | (standIn >> 12)), std::uint8_t(0x80 | ((standIn >> 6) & 0x3F)),
                                     std::uint8_t(0x80 | (standIn & 0x3F))});
      if (kind >= kControls) at += 2;
    }
    return applied;
  }

  void restore(std::string& text) const {
    std::string restored;
    restored.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto privateUse = privateUseCharacterAt(text, at);
      const auto found = privateUse ? original_.find(*privateUse) : original_.end();
      if (found == original_.end()) {
        restored.push_back(text[at]);
      } else {
        restored += found->second;
        at += 2;
      }
    }
    text = std::move(restored);
  }

 private:
  static constexpr char32_t kFirst = 0xE000, kLast = 0xF8FF;
  // Kinds 0 to 31 are the control characters of those codes, 32 and 33 are U+FFFE and U+FFFF.
  static constexpr int kControls = 32;
  static constexpr std::size_t kKinds = 34;

  static std::string original(std::size_t kind) {
    if (kind < static_cast<std::size_t>(kControls)) return std::string(1, static_cast<char>(kind));
    return kind == static_cast<std::size_t>(kControls) ? "\xEF\xBF\xBE" : "\xEF\xBF\xBF";
  }

  template <typename Text>
  static int forbiddenAt(const Text& text, std::size_t at) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte != 0 && byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return byte;
    if (byte != 0xEF || text.size() - at < 3 || static_cast<std::uint8_t>(text[at + 1]) != 0xBF) return -1;
    const auto last = static_cast<std::uint8_t>(text[at + 2]);
    return last == 0xBE ? kControls : last == 0xBF ? kControls + 1 : -1;
  }

  template <typename Text>
  static std::optional<char32_t> privateUseCharacterAt(const Text& text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if ((lead != 0xEE && lead != 0xEF) || text.size() - at < 3) return std::nullopt;
    const char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(static_cast<std::uint8_t>(text[at + 1]) & 0x3F) << 6 |
                       (static_cast<std::uint8_t>(text[at + 2]) & 0x3F);
    if (c < kFirst || c > kLast) return std::nullopt;
    return c;
  }

  static std::optional<char32_t> privateUseReferenceAt(const Bytes& bytes, std::size_t at) {
    if (bytes[at] != '&' || bytes.size() - at < 3 || bytes[at + 1] != '#') return std::nullopt;
    const bool hex = bytes[at + 2] == 'x';
    char32_t c = 0;
    for (std::size_t i = at + (hex ? 3 : 2); i < bytes.size() && c <= kLast; ++i) {
      const int digit = std::isdigit(bytes[i])           ? bytes[i] - '0'
                        : hex && std::isxdigit(bytes[i]) ? std::tolower(bytes[i]) - 'a' + 10
                                                         : -1;
      if (digit < 0) break;
      c = c * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    if (c < kFirst || c > kLast) return std::nullopt;
    return c;
  }

  std::array<bool, kKinds> wanted_{};
  std::array<char32_t, kKinds> standIn_{};
  std::unordered_map<char32_t, std::string> original_;
};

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

// Turns the elements below the root into a value.
class TreeReader {
 public:
  TreeReader(int maxDepth, const std::optional<StandIns>& standIns) : maxDepth_(maxDepth), standIns_(standIns) {}

  std::optional<Json> value(const xmlNode* element, int depth) const {
    if (depth > maxDepth_) return std::nullopt;
    if (named(element, "array")) {
      Json list = Json::array();
      for (auto item = nextElement(element->children); item != nullptr; item = nextElement(item->next)) {
        auto read = value(item, depth + 1);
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
        auto read = value(item, depth + 1);
        if (!read) return std::nullopt;
        object[textOf(key)] = std::move(*read);
        key = nextElement(item->next);
      }
      return object;
    }
    return scalar(element);
  }

 private:
  std::string textOf(const xmlNode* element) const {
    std::string text;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
      if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr) {
        text += reinterpret_cast<const char*>(child->content);
      }
    }
    if (standIns_) standIns_->restore(text);
    return text;
  }

  std::optional<Json> scalar(const xmlNode* element) const {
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

  int maxDepth_;
  const std::optional<StandIns>& standIns_;
};

// No property list declares entities, and libxml2 expands nested ones as they are used, into gigabytes for a few
// hundred bytes once XML_PARSE_HUGE lifts its guard. The parser stops at the first declaration: an entity can only
// be used after it, so none is ever expanded.
void stopAtEntity(xmlParserCtxt* parser) {
  *static_cast<bool*>(parser->_private) = true;
  xmlStopParser(parser);
}

void onEntityDecl(void* parser, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  stopAtEntity(static_cast<xmlParserCtxt*>(parser));
}

void onUnparsedEntityDecl(void* parser, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
  stopAtEntity(static_cast<xmlParserCtxt*>(parser));
}

// Past a fatal error libxml2 reads on with its callbacks off, and declares entities unwatched: a malformed XML
// declaration in front of the nested entities hung as before. A malformed document is refused whole anyway.
void onXmlError(void* parser, xmlError* error) {
  if (error->level == XML_ERR_FATAL) xmlStopParser(static_cast<xmlParserCtxt*>(parser));
}

struct ParsedXml {
  std::optional<StandIns> standIns;
  std::unique_ptr<xmlDoc, DocumentFree> document;
  bool declaresEntities = false;
};

ParsedXml parseXml(const Bytes& bytes) {
  ParsedXml parsed{StandIns::forFile(bytes), nullptr};
  const Bytes applied = parsed.standIns ? parsed.standIns->apply(bytes) : Bytes();
  const Bytes& xml = parsed.standIns ? applied : bytes;
  const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
  if (parser == nullptr || xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return parsed;
  parser->_private = &parsed.declaresEntities;
  parser->sax->entityDecl = onEntityDecl;
  parser->sax->unparsedEntityDecl = onUnparsedEntityDecl;
  parser->sax->serror = onXmlError;
  // No network, no outside entities; huge texts allowed (one message may hold megabytes of HTML). Stand-ins are
  // written in UTF-8, as libplist writes and reads every file whatever it declares.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
  parsed.document.reset(xmlCtxtReadMemory(parser.get(), reinterpret_cast<const char*>(xml.data()),
                                          static_cast<int>(xml.size()), nullptr, parsed.standIns ? "UTF-8" : nullptr,
                                          options));
  return parsed;
}

}  // namespace

std::optional<Json> XmlPropertyList::read(const Bytes& bytes, int maxDepth) {
  const ParsedXml parsed = parseXml(bytes);
  if (!parsed.document || parsed.declaresEntities) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(parsed.document.get());
  if (root == nullptr || !named(root, "plist")) return std::nullopt;
  const xmlNode* top = nextElement(root->children);
  if (top == nullptr || nextElement(top->next) != nullptr) return std::nullopt;
  return TreeReader(maxDepth, parsed.standIns).value(top, 0);
}

bool XmlPropertyList::declaresEntities(const Bytes& bytes) {
  return parseXml(bytes).declaresEntities;
}

}  // namespace kit
