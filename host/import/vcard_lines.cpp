#include "host/import/vcard_lines.h"

#include <cstring>

#include "host/import/import_text.h"

namespace host {

namespace {

struct PhysicalLine {
  std::string_view text;
  int number;
  std::size_t offset;  // of its first byte
};

// The lines of `bytes` one at a time, each without its end (CR LF, CR or LF).
class PhysicalLines {
 public:
  explicit PhysicalLines(std::string_view bytes) : bytes_(bytes) {}
  bool Next(PhysicalLine& line) {
    if (start_ >= bytes_.size()) return false;
    std::size_t end = LineEnd();
    line = {bytes_.substr(start_, end - start_), number_++, start_};
    if (end < bytes_.size() && bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n') ++end;
    start_ = end + 1;
    return true;
  }

 private:
  // Where the line from start_ ends: at its first CR or LF, or at the end.
  // Found with memchr: the usual line ends in CR LF, so the CR is looked for
  // only before the LF.
  std::size_t LineEnd() const {
    const char* begin = bytes_.data() + start_;
    const std::size_t left = bytes_.size() - start_;
    const void* lf = std::memchr(begin, '\n', left);
    const std::size_t beforeLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : left;
    const void* cr = std::memchr(begin, '\r', beforeLf);
    return start_ + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : beforeLf);
  }

  std::string_view bytes_;
  std::size_t start_ = 0;
  int number_ = 1;
};

// The position of the first `c` of `text` that is not inside double quotes.
std::size_t FindUnquoted(std::string_view text, char c, std::size_t from = 0) {
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"')
      quoted = !quoted;
    else if (text[i] == c && !quoted)
      return i;
  }
  return std::string_view::npos;
}

// Whether `text` holds `lower` (lower case) in any case.
bool ContainsCaseless(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t at = 0; at + lower.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < lower.size()) {
      const char c = text[at + i];
      if (AsciiLowerChar(c) != lower[i]) break;
      ++i;
    }
    if (i == lower.size()) return true;
  }
  return false;
}

struct LogicalLine {
  std::string_view text;
  int number;
  std::size_t offset;  // of its first physical line
};

// A logical line as it is unfolded from its physical lines. A line that is
// not folded is viewed where it is; a folded one is put together in a
// buffer kept from line to line. Whether its value is quoted-printable (and
// so continues after a soft line break) is read from its header as the
// header grows: each byte is looked at once, however many lines the value is
// folded over.
class LineUnfolder {
 public:
  void Start(std::string_view text, int number, std::size_t offset) {
    text_ = text;
    number_ = number;
    offset_ = offset;
    owned_ = headerDone_ = quoted_ = quotedPrintable_ = false;
    headerEnd_ = 0;
    ScanHeader(0);
  }
  void Append(std::string_view text) {
    Own();
    const std::size_t from = buffer_.size();
    buffer_.append(text);
    text_ = buffer_;
    ScanHeader(from);
  }
  // The '=' of a soft line break is no part of the value.
  void AppendAfterSoftBreak(std::string_view text) {
    Own();
    buffer_.pop_back();
    if (!headerDone_) --headerEnd_;
    Append(text);
  }
  // The line ends in '=' inside a quoted-printable value: the next physical
  // line continues it.
  bool EndsInSoftBreak() const { return quotedPrintable_ && !text_.empty() && text_.back() == '='; }
  // Lives until the next Start().
  LogicalLine Line() const { return {text_, number_, offset_}; }

 private:
  void Own() {
    if (owned_) return;
    buffer_.assign(text_);
    text_ = buffer_;
    owned_ = true;
  }
  // The header is the text before the first ':' outside double quotes (all
  // of the line while there is none).
  void ScanHeader(std::size_t from) {
    if (headerDone_) return;
    const std::size_t known = headerEnd_;
    std::size_t i = from;
    for (; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '"')
        quoted_ = !quoted_;
      else if (c == ':' && !quoted_) {
        headerDone_ = true;
        break;
      }
    }
    headerEnd_ = i;
    constexpr std::string_view kEncoding = "quoted-printable";
    const std::size_t overlap = known < kEncoding.size() ? known : kEncoding.size() - 1;
    if (!quotedPrintable_ && ContainsCaseless(text_.substr(known - overlap, headerEnd_ - (known - overlap)), kEncoding))
      quotedPrintable_ = true;
  }

  std::string_view text_;
  int number_ = 0;
  std::size_t offset_ = 0;
  std::string buffer_;
  bool owned_ = false;
  bool headerDone_ = false;
  bool quoted_ = false;
  bool quotedPrintable_ = false;
  std::size_t headerEnd_ = 0;  // of the header scanned so far
};

// The logical lines of `bytes`, one at a time: a line starting with a blank
// continues the one before without that blank; a quoted-printable line
// ending in '=' continues on the next; blank lines between are passed over.
class LogicalLines {
 public:
  explicit LogicalLines(std::string_view bytes) : physical_(bytes) {}
  // The next line, whose text lives until the next call; false at the end.
  bool Next(LogicalLine& line) {
    if (!pending_ && !NextNonBlank()) return false;
    unfolder_.Start(pendingLine_.text, pendingLine_.number, pendingLine_.offset);
    pending_ = false;
    PhysicalLine next;
    while (physical_.Next(next)) {
      if (unfolder_.EndsInSoftBreak()) {
        unfolder_.AppendAfterSoftBreak(next.text);
        continue;
      }
      if (!next.text.empty() && (next.text[0] == ' ' || next.text[0] == '\t')) {
        unfolder_.Append(next.text.substr(1));
        continue;
      }
      if (TrimBlanks(next.text).empty()) continue;
      pendingLine_ = next;
      pending_ = true;
      break;
    }
    line = unfolder_.Line();
    return true;
  }

 private:
  bool NextNonBlank() {
    while (physical_.Next(pendingLine_))
      if (!TrimBlanks(pendingLine_.text).empty()) return true;
    return false;
  }

  PhysicalLines physical_;
  LineUnfolder unfolder_;
  PhysicalLine pendingLine_{};
  bool pending_ = false;  // pendingLine_ begins the next logical line
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Yields raw bytes, still in the charset of the property: "=C3=A9" becomes the two bytes C3 and
// A9. An '=' without two hex digits after it is kept as written.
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

std::string_view Unquote(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// Whether `text` is `upper` (upper case) in any case.
bool EqualsCaseless(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (AsciiUpperChar(c) != upper[i]) return false;
  }
  return true;
}

void AddTypes(std::string_view list, std::vector<std::string>& types) {
  const std::string_view unquoted = Unquote(list);
  std::size_t start = 0;
  while (start <= unquoted.size()) {
    std::size_t end = unquoted.find(',', start);
    if (end == std::string_view::npos) end = unquoted.size();
    const std::string_view type = TrimBlanks(unquoted.substr(start, end - start));
    if (!type.empty()) AssignAsciiLower(types.emplace_back(), type);
    start = end + 1;
  }
}

constexpr std::string_view kBareEncodings[] = {"QUOTED-PRINTABLE", "BASE64", "8BIT", "7BIT"};

std::string_view BareEncoding(std::string_view token) {
  for (auto encoding : kBareEncodings)
    if (EqualsCaseless(token, encoding)) return encoding;
  return {};
}

// The value of the parameter `name`; empty when it is not given.
std::string_view ParameterText(const VcardProperty& property, std::string_view name) {
  for (const auto& [key, value] : property.parameters)
    if (key == name) return value;
  return {};
}

void Reset(VcardProperty& property) {
  property.line = 0;
  property.group.clear();
  property.name.clear();
  property.types.clear();
  property.parameters.clear();
  property.value.clear();
  property.binary = false;
}

// The value of a content line as UTF-8, decoded as its parameters say.
void DecodeValue(std::string_view value, VcardProperty& property) {
  const std::string_view encoding = ParameterText(property, "ENCODING");
  if (EqualsCaseless(encoding, "B") || EqualsCaseless(encoding, "BASE64")) {
    property.binary = true;
    property.value.assign(value);
    return;
  }
  const std::string_view charset = ParameterText(property, "CHARSET");
  const bool quotedPrintable = EqualsCaseless(encoding, "QUOTED-PRINTABLE");
  // Most values are plain text in no charset of their own: taken as written.
  if (!quotedPrintable && charset.empty() && IsAscii(value)) {
    property.value.assign(value);
    return;
  }
  std::string decoded = quotedPrintable ? DecodeQuotedPrintable(value) : std::string(value);
  auto converted = CharsetToUtf8(decoded, charset);
  property.value = converted ? std::move(*converted) : *CharsetToUtf8(decoded, "");
}

// One content line into `property` (emptied first); false, with `why`, when
// the line is not one.
bool ParseProperty(const LogicalLine& line, VcardProperty& property, std::string& why) {
  const std::string_view text = line.text;
  auto colon = FindUnquoted(text, ':');
  // A quote left open in the header does not hide the colon that ends it.
  if (colon == std::string_view::npos) colon = text.find(':');
  if (colon == std::string_view::npos) {
    why = "line " + std::to_string(line.number) + ": no ':' after the property name";
    return false;
  }
  Reset(property);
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
      if (dot != std::string_view::npos) AssignAsciiLower(property.group, token.substr(0, dot));
      AssignAsciiUpper(property.name, dot == std::string_view::npos ? token : token.substr(dot + 1));
      continue;
    }
    if (token.empty()) continue;
    const auto equals = token.find('=');
    if (equals == std::string_view::npos) {
      const std::string_view encoding = BareEncoding(token);
      if (!encoding.empty())
        property.parameters.emplace_back("ENCODING", encoding);
      else
        AddTypes(token, property.types);
      continue;
    }
    const std::string_view name = TrimBlanks(token.substr(0, equals));
    if (EqualsCaseless(name, "TYPE")) {
      AddTypes(token.substr(equals + 1), property.types);
      continue;
    }
    auto& [key, value] = property.parameters.emplace_back();
    AssignAsciiUpper(key, name);
    value.assign(Unquote(token.substr(equals + 1)));
  }
  if (property.name.empty()) {
    why = "line " + std::to_string(line.number) + ": a property without a name";
    return false;
  }
  DecodeValue(text.substr(colon + 1), property);
  return true;
}

// `marker` is upper case; the line may be in any case. Compared in place:
// it is asked of every line of a file.
bool IsCardMarker(const LogicalLine& line, std::string_view marker) {
  return EqualsCaseless(TrimBlanks(line.text), marker);
}

// The card being read.
class CardReader {
 public:
  explicit CardReader(std::string_view bytes) : bytes_(bytes) {}
  void Start(int number, int line) {
    card_.Clear();
    card_.number = number;
    card_.line = line;
    linesStart_ = std::string_view::npos;
  }
  void Take(const LogicalLine& line) {
    if (linesStart_ == std::string_view::npos) linesStart_ = line.offset;
    std::string why;
    if (ParseProperty(line, card_.AddProperty(), why)) return;
    card_.RemoveLastProperty();
    card_.dropped.push_back(std::move(why));
  }
  // The card's END line begins at `end`.
  void End(std::size_t end) {
    card_.SetLines(linesStart_ == std::string_view::npos ? std::string_view()
                                                         : bytes_.substr(linesStart_, end - linesStart_));
  }
  const VcardCard& Card() const { return card_; }

 private:
  std::string_view bytes_;
  VcardCard card_;
  std::size_t linesStart_ = std::string_view::npos;  // of the card's first line after BEGIN
};

}  // namespace

VcardProperty& VcardCard::AddProperty() {
  if (count_ == properties_.size()) properties_.emplace_back();
  return properties_[count_++];
}

void VcardCard::Clear() {
  count_ = 0;
  dropped.clear();
  lines_ = {};
}

std::string VcardCard::Text() const {
  // The lines read again as the card was read: unfolded alike, since they
  // begin where a line of the card began and end where END began.
  std::string text;
  LogicalLines lines(lines_);
  LogicalLine line;
  while (lines.Next(line)) text.append(line.text).append("\n");
  return text;
}

// Compares exactly; `types` is in lower case, so `type` has to be too.
bool VcardProperty::HasType(std::string_view type) const {
  for (const auto& t : types)
    if (t == type) return true;
  return false;
}

// Returns the first match when a name is repeated. `name` must be upper case, as the stored names
// are.
std::optional<std::string> VcardProperty::Parameter(std::string_view name) const {
  for (const auto& [key, value] : parameters)
    if (key == name) return value;
  return std::nullopt;
}

bool ReadVcards(std::string_view bytes, const std::function<void(const VcardCard&)>& onCard,
                const std::function<void(int card, int line, const std::string& why)>& onBad) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  CardReader reader(bytes);
  bool open = false;
  int cards = 0;
  auto finish = [&](const std::string& missingEnd) {
    if (missingEnd.empty())
      onCard(reader.Card());
    else
      onBad(reader.Card().number, reader.Card().line, missingEnd);
    open = false;
  };
  LogicalLines lines(bytes);
  LogicalLine line;
  while (lines.Next(line)) {
    if (IsCardMarker(line, "BEGIN:VCARD")) {
      if (open) finish("no END:VCARD before the next card");
      reader.Start(++cards, line.number);
      open = true;
      continue;
    }
    if (!open) continue;  // text between cards
    if (IsCardMarker(line, "END:VCARD")) {
      reader.End(line.offset);
      finish("");
      continue;
    }
    reader.Take(line);
  }
  if (open) finish("no END:VCARD at the end of the file");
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
    if (next == 'n' || next == 'N')
      out += "\r\n";
    else
      out += next;
  }
  return out;
}

std::vector<std::string> SplitVcardValue(std::string_view value, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    // Steps over the escaped character so that it cannot act as a separator: "a\;b;c" gives "a;b"
    // and "c". Unescaping the whole value first would lose that difference.
    if (i + 1 < value.size() && value[i] == '\\') {
      ++i;
      continue;
    }
    // The extra round at the end of the value adds the last part, so the result has at least one
    // entry: an empty value gives one empty part, and "a;" gives "a" and an empty one.
    if (i == value.size() || value[i] == separator) {
      parts.push_back(UnescapeVcardValue(value.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace host
