#include "host/import/vcard_lines.h"

#include "host/import/import_text.h"

namespace host {

namespace {

struct PhysicalLine {
  std::string_view text;
  int number;
};

std::vector<PhysicalLine> SplitLines(std::string_view bytes) {
  std::vector<PhysicalLine> lines;
  int number = 1;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back({bytes.substr(start, end - start), number++});
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// The position of the first `c` of `text` that is not inside double quotes.
std::size_t FindUnquoted(std::string_view text, char c, std::size_t from = 0) {
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (text[i] == c && !quoted) return i;
  }
  return std::string_view::npos;
}

struct LogicalLine {
  std::string text;
  int number;
};

// A logical line as it is unfolded from its physical lines. Whether its
// value is quoted-printable (and so continues after a soft line break) is
// read from its header as the header grows: each byte is looked at once,
// however many lines the value is folded over.
class LineUnfolder {
 public:
  void Start(std::string_view text, int number) {
    line_ = {std::string(text), number};
    headerDone_ = quoted_ = quotedPrintable_ = false;
    lowerHeader_.clear();
    ScanHeader(0);
  }
  void Append(std::string_view text) {
    const std::size_t from = line_.text.size();
    line_.text.append(text);
    ScanHeader(from);
  }
  // The '=' of a soft line break is no part of the value.
  void AppendAfterSoftBreak(std::string_view text) {
    line_.text.pop_back();
    if (!headerDone_) lowerHeader_.pop_back();
    Append(text);
  }
  // The line ends in '=' inside a quoted-printable value: the next physical
  // line continues it.
  bool EndsInSoftBreak() const {
    return quotedPrintable_ && !line_.text.empty() && line_.text.back() == '=';
  }
  LogicalLine Take() { return std::move(line_); }

 private:
  // The header is the text before the first ':' outside double quotes (all
  // of the line while there is none).
  void ScanHeader(std::size_t from) {
    if (headerDone_) return;
    const std::size_t known = lowerHeader_.size();
    for (std::size_t i = from; i < line_.text.size(); ++i) {
      const char c = line_.text[i];
      if (c == '"') quoted_ = !quoted_;
      else if (c == ':' && !quoted_) {
        headerDone_ = true;
        break;
      }
      lowerHeader_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    constexpr std::string_view kEncoding = "quoted-printable";
    const std::size_t overlap = known < kEncoding.size() ? known : kEncoding.size() - 1;
    if (!quotedPrintable_ && lowerHeader_.find(kEncoding, known - overlap) != std::string::npos)
      quotedPrintable_ = true;
  }

  LogicalLine line_;
  bool headerDone_ = false;
  bool quoted_ = false;
  bool quotedPrintable_ = false;
  std::string lowerHeader_;
};

// Unfolds: a line starting with a blank continues the one before without
// that blank; a quoted-printable line ending in '=' continues on the next.
std::vector<LogicalLine> Unfold(std::string_view bytes) {
  std::vector<LogicalLine> lines;
  LineUnfolder current;
  bool open = false;
  for (const auto& line : SplitLines(bytes)) {
    if (open) {
      if (current.EndsInSoftBreak()) {
        current.AppendAfterSoftBreak(line.text);
        continue;
      }
      if (!line.text.empty() && (line.text[0] == ' ' || line.text[0] == '\t')) {
        current.Append(line.text.substr(1));
        continue;
      }
    }
    if (TrimBlanks(line.text).empty()) continue;
    if (open) lines.push_back(current.Take());
    current.Start(line.text, line.number);
    open = true;
  }
  if (open) lines.push_back(current.Take());
  return lines;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else if (text[i] == '=' && i + 1 == text.size()) {
      // A soft line break at the very end.
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Unquote(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::string(text);
}

void AddTypes(std::string_view list, std::vector<std::string>& types) {
  const std::string unquoted = Unquote(list);
  std::size_t start = 0;
  while (start <= unquoted.size()) {
    std::size_t end = unquoted.find(',', start);
    if (end == std::string::npos) end = unquoted.size();
    const std::string type = AsciiLower(TrimBlanks(std::string_view(unquoted).substr(start, end - start)));
    if (!type.empty()) types.push_back(type);
    start = end + 1;
  }
}

bool IsBareEncoding(std::string_view upper) {
  return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "8BIT" || upper == "7BIT";
}

// One content line as a property; nothing, with `why`, when it is not one.
std::optional<VcardProperty> ParseProperty(const LogicalLine& line, std::string& why) {
  const std::string_view text = line.text;
  auto colon = FindUnquoted(text, ':');
  // A quote left open in the header does not hide the colon that ends it.
  if (colon == std::string_view::npos) colon = text.find(':');
  if (colon == std::string_view::npos) {
    why = "line " + std::to_string(line.number) + ": no ':' after the property name";
    return std::nullopt;
  }
  VcardProperty property;
  property.line = line.number;
  const std::string_view header = text.substr(0, colon);
  std::size_t start = 0;
  bool first = true;
  while (start <= header.size()) {
    std::size_t end = FindUnquoted(header, ';', start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view token = TrimBlanks(header.substr(start, end - start));
    start = end + 1;
    if (first) {
      first = false;
      const auto dot = token.rfind('.');
      if (dot != std::string_view::npos) property.group = AsciiLower(token.substr(0, dot));
      property.name = AsciiUpper(dot == std::string_view::npos ? token : token.substr(dot + 1));
      continue;
    }
    if (token.empty()) continue;
    const auto equals = token.find('=');
    if (equals == std::string_view::npos) {
      const std::string upper = AsciiUpper(token);
      if (IsBareEncoding(upper)) property.parameters.emplace_back("ENCODING", upper);
      else AddTypes(token, property.types);
      continue;
    }
    const std::string name = AsciiUpper(TrimBlanks(token.substr(0, equals)));
    if (name == "TYPE") AddTypes(token.substr(equals + 1), property.types);
    else property.parameters.emplace_back(name, Unquote(token.substr(equals + 1)));
  }
  if (property.name.empty()) {
    why = "line " + std::to_string(line.number) + ": a property without a name";
    return std::nullopt;
  }
  std::string value(text.substr(colon + 1));
  const std::string encoding = AsciiLower(property.Parameter("ENCODING").value_or(""));
  if (encoding == "b" || encoding == "base64") {
    property.binary = true;
  } else {
    if (encoding == "quoted-printable") value = DecodeQuotedPrintable(value);
    auto converted = CharsetToUtf8(value, property.Parameter("CHARSET").value_or(""));
    value = converted ? std::move(*converted) : *CharsetToUtf8(value, "");
  }
  property.value = std::move(value);
  return property;
}

// `marker` is upper case; the line may be in any case. Compared in place:
// it is asked of every line of a file.
bool IsCardMarker(const LogicalLine& line, std::string_view marker) {
  const std::string_view text = TrimBlanks(line.text);
  if (text.size() != marker.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != marker[i]) return false;
  }
  return true;
}

}  // namespace

bool VcardProperty::HasType(std::string_view type) const {
  for (const auto& t : types)
    if (t == type) return true;
  return false;
}

std::optional<std::string> VcardProperty::Parameter(std::string_view name) const {
  for (const auto& [key, value] : parameters)
    if (key == name) return value;
  return std::nullopt;
}

bool ReadVcards(std::string_view bytes, const std::function<void(const VcardCard&)>& onCard,
                const std::function<void(int card, int line, const std::string& why)>& onBad) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::optional<VcardCard> card;
  int cards = 0;
  auto finish = [&](const std::string& missingEnd) {
    if (missingEnd.empty()) onCard(*card);
    else onBad(card->number, card->line, missingEnd);
    card.reset();
  };
  for (const auto& line : Unfold(bytes)) {
    if (IsCardMarker(line, "BEGIN:VCARD")) {
      if (card) finish("no END:VCARD before the next card");
      card.emplace();
      card->number = ++cards;
      card->line = line.number;
      continue;
    }
    if (!card) continue;  // text between cards
    if (IsCardMarker(line, "END:VCARD")) {
      finish("");
      continue;
    }
    card->text.append(line.text).append("\n");
    std::string why;
    auto property = ParseProperty(line, why);
    if (property) card->properties.push_back(std::move(*property));
    else card->dropped.push_back(std::move(why));
  }
  if (card) finish("no END:VCARD at the end of the file");
  return cards > 0;
}

std::string UnescapeVcardValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    if (next == 'n' || next == 'N') out += "\r\n";
    else out += next;
  }
  return out;
}

std::vector<std::string> SplitVcardValue(std::string_view value, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    if (i + 1 < value.size() && value[i] == '\\') {
      ++i;
      continue;
    }
    if (i == value.size() || value[i] == separator) {
      parts.push_back(UnescapeVcardValue(value.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace host
