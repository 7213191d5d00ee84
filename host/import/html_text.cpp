#include "host/import/html_text.h"

#include <algorithm>
#include <cstdint>

#include "host/import/import_text.h"

namespace host {

namespace {

// Tags after which the text goes on on a new line.
bool BreaksLine(std::string_view tag) {
  constexpr std::string_view kBlocks[] = {"br", "p",  "/p", "div", "/div", "tr",  "/tr",   "li",
                                          "h1", "h2", "h3", "/h1", "/h2",  "/h3", "table", "/table"};
  for (auto block : kBlocks)
    if (tag == block) return true;
  return false;
}

void AppendCodePoint(std::string& out, uint32_t c) {
  // Zero, surrogates and values past U+10FFFF become U+FFFD, so the bytes added are well-formed
  // UTF-8.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // 233 (0xE9) gives 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The entity at the start of `text` ("&amp;", "&#233;"): appended to `out`,
// answering its length, or 0 when it is not one.
std::size_t TakeEntity(std::string_view text, std::string& out) {
  // No entity is longer than "&#x10FFFF;": looking further would read the
  // rest of the text again at every '&'.
  const auto semicolon = text.substr(0, 11).find(';');
  if (semicolon == std::string_view::npos) return 0;
  const std::string_view name = text.substr(1, semicolon - 1);
  constexpr std::pair<std::string_view, std::string_view> kNamed[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                                      {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const auto& [entity, text] : kNamed) {
    if (name == entity) {
      out += text;
      return semicolon + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  uint32_t value = 0;
  for (char c : name.substr(hex ? 2 : 1)) {
    int digit = (c >= '0' && c <= '9') ? c - '0' : -1;
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || value > 0x10FFFF) return 0;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  AppendCodePoint(out, value);
  return semicolon + 1;
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Where the closing tag "</`name`" (any letter case, "</styles" is none)
// begins at or after `from`; npos when there is none. `name` is in lower case.
std::size_t FindClosingTag(std::string_view html, std::size_t from, std::string_view name) {
  for (auto at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
    const std::string_view candidate = html.substr(at + 2, name.size());
    const std::size_t after = at + 2 + name.size();
    const bool sameName =
        candidate.size() == name.size() && std::equal(candidate.begin(), candidate.end(), name.begin(),
                                                      [](char a, char b) { return AsciiLowerChar(a) == b; });
    if (sameName && (after == html.size() || !IsNameChar(html[after]))) return at;
  }
  return std::string_view::npos;
}

std::string TagName(std::string_view tag) {
  std::size_t end = 0;
  // A slash ends the name except in first place: "br/" gives "br", while "/p" stays "/p".
  while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '\t' && tag[end] != '\n' &&
         tag[end] != '\r' && !(tag[end] == '/' && end > 0))
    ++end;
  return AsciiLower(tag.substr(0, end));
}

}  // namespace

std::string HtmlToText(std::string_view html) {
  std::string raw;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<' && html.substr(i).starts_with("<!--")) {
      const auto end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    if (c == '<') {
      const auto close = html.find('>', i);
      if (close == std::string_view::npos) break;
      const std::string name = TagName(html.substr(i + 1, close - i - 1));
      i = close + 1;
      if (name == "script" || name == "style") {
        // A script or style runs to its closing tag; only the text up to it is looked at.
        const auto end = FindClosingTag(html, i, name);
        const auto after = end == std::string_view::npos ? std::string_view::npos : html.find('>', end);
        i = after == std::string_view::npos ? html.size() : after + 1;
      }
      raw += BreaksLine(name) ? '\n' : ' ';
      continue;
    }
    if (c == '&') {
      if (std::size_t length = TakeEntity(html.substr(i), raw)) {
        i += length;
        continue;
      }
    }
    // Line breaks of the source are blanks; only blocks break lines.
    raw += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    ++i;
  }
  // Runs of blanks become one blank; blank lines and blanks at line ends go.
  std::string text;
  bool pendingBlank = false, pendingLine = false;
  for (char c : raw) {
    if (c == '\n') {
      pendingLine = !text.empty();
      pendingBlank = false;
    } else if (c == ' ') {
      pendingBlank = !text.empty();
    } else {
      if (pendingLine)
        text += "\r\n";
      else if (pendingBlank)
        text += ' ';
      pendingLine = pendingBlank = false;
      text += c;
    }
  }
  return text;
}

}  // namespace host
