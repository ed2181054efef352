/*
 * Turns HTML into the plain text a page shows. libxml2 parses the markup leniently into a tree,
 * collect walks that tree depth first and feeds a TextBuilder, and finish trims the result.
 * collect skips dropped elements together with their whole subtree, turns br into a line break,
 * and marks a block boundary before and after each block element so its text sits on its own
 * lines. TextBuilder holds the only state, the output and a pending-space flag, so one builder
 * must see the nodes in document order.
 */
#include "platform/ui/HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <set>
#include <string>

namespace kit {
namespace {

// Elements whose content is never shown; collect skips them together with every descendant.
const std::set<std::string, std::less<>>& droppedElements() {
  static const std::set<std::string, std::less<>> names{"head", "script", "style", "title", "template"};
  return names;
}

// Elements that start and end on their own line; any element not listed here, such as a span, a
// link or td, runs inline.
const std::set<std::string, std::less<>>& blockElements() {
  static const std::set<std::string, std::less<>> names{
      "address", "article", "aside",    "blockquote", "body",   "caption", "center", "dd",   "details", "dialog", "div",
      "dl",      "dt",      "fieldset", "figcaption", "figure", "footer",  "form",   "h1",   "h2",      "h3",     "h4",
      "h5",      "h6",      "header",   "hr",         "html",   "legend",  "li",     "main", "nav",     "ol",     "p",
      "pre",     "section", "summary",  "table",      "tbody",  "tfoot",   "thead",  "tr",   "ul"};
  return names;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Collects text, collapsing blanks and keeping at most one line break between blocks.
class TextBuilder {
 public:
  // A run of blanks becomes one pending space, written only before the next visible character and
  // never at a line start: "  a \n b" gives "a b".
  void text(std::string_view text) {
    for (char c : text) {
      if (isBlank(c)) {
        pendingSpace_ = true;
        continue;
      }
      if (pendingSpace_ && !atLineStart()) out_ += ' ';
      pendingSpace_ = false;
      out_ += c;
    }
  }
  // Ends the line unless it is already ended, so nested or adjacent blocks give a single newline;
  // a pending space is dropped so no line ends in a blank.
  void blockBoundary() {
    pendingSpace_ = false;
    if (!atLineStart()) out_ += '\n';
  }
  // Unlike blockBoundary, this always writes a newline, so two br in a row leave an empty line.
  void lineBreak() {
    pendingSpace_ = false;
    out_ += '\n';
  }
  // Only marks a space; it is written if more text follows on the same line.
  void space() { pendingSpace_ = true; }
  // Strips leading and trailing newlines; empty or all-newline output gives an empty string, while
  // inner empty lines from repeated br stay.
  std::string finish() {
    const auto first = out_.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    return out_.substr(first, out_.find_last_not_of('\n') + 1 - first);
  }

 private:
  bool atLineStart() const { return out_.empty() || out_.back() == '\n'; }

  std::string out_;
  bool pendingSpace_ = false;
};

// libxml names are unsigned UTF-8; a null name reads as empty and so matches no element set.
std::string_view nameOf(const xmlNode* node) {
  return node->name ? reinterpret_cast<const char*>(node->name) : "";
}

// Handles node and each following sibling, recursing into children; comments and other node types
// add nothing.
void collect(const xmlNode* node, TextBuilder& builder) {
  for (; node; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content) builder.text(reinterpret_cast<const char*>(node->content));
      continue;
    }
    if (node->type != XML_ELEMENT_NODE) continue;
    const std::string_view name = nameOf(node);
    if (droppedElements().contains(name)) continue;
    if (name == "br") {
      builder.lineBreak();
      continue;
    }
    const bool block = blockElements().contains(name);
    if (block) builder.blockBoundary();
    collect(node->children, builder);
    if (block) builder.blockBoundary();
    // Cells in a row run inline, so the space keeps the text of adjacent cells apart: "a" and "b"
    // give "a b".
    if (name == "td" || name == "th") builder.space();
  }
}

}  // namespace

std::string HtmlText::innerText(std::string_view html) {
  if (html.empty()) return {};
  // Recover from broken markup instead of failing, stay quiet about errors and warnings, and never
  // fetch over the network.
  constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
  // The size is cast to libxml's int length; the unique_ptr frees the document on every return
  // path.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", options), &xmlFreeDoc);
  if (!document) return {};
  TextBuilder builder;
  // A document with no root element gives a null start node, so collect adds nothing.
  collect(xmlDocGetRootElement(document.get()), builder);
  return builder.finish();
}

}  // namespace kit
