#pragma once
// What the import readers promise of everything they hand out, checked by
// their fuzz targets: an item not taken is named on one line by where it
// begins in the input and says why; texts are well-formed; a date or time
// is one the device can show.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/text.h"
#include "fuzz/fuzz_folder.h"
#include "host/import/import_session.h"
#include "host/store/pim/ole_date.h"
#include "platform/time.h"
#include "platform/time_conversion.h"

namespace fuzzing {

// A report goes to the import's output as one line: it holds no line feed.
// (A carriage return the input brings along, as a calendar library's error
// text quoting the line, stays on that line.)
inline bool IsOneLine(std::string_view text) { return text.find('\n') == std::string_view::npos; }

inline bool IsWellFormedUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

inline void ExpectText(const std::optional<std::u16string>& text) {
  if (text) Expect(IsWellFormedUtf16(*text));
}

// The most lines any reader can count in `bytes`: every CR and every LF a
// break of its own. Counted once for an input: a reader may name many items.
inline long MostLines(std::string_view bytes) {
  return 1 + static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')) +
         static_cast<long>(std::count(bytes.begin(), bytes.end(), '\r'));
}

// `bytes` with every line break a single LF.
inline std::string WithLineFeeds(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      out += bytes[i];
      continue;
    }
    out += '\n';
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  return out;
}

// The number after the first "line " of `item` ("card 3 (line 17)"), if any.
inline std::optional<long> LineNamed(std::string_view item) {
  const auto at = item.find("line ");
  if (at == std::string_view::npos) return std::nullopt;
  const std::string digits(item.substr(at + 5, item.find_first_not_of("0123456789", at + 5) - at - 5));
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  return std::stol(digits);
}

// An item a reader did not take: named, with a reason, each on one line,
// and a line it names lies inside the input of `mostLines` lines.
inline void ExpectNamedSkip(long mostLines, const std::string& item, const std::string& why) {
  Expect(!item.empty() && !why.empty());
  Expect(IsOneLine(item) && IsOneLine(why));
  if (const auto line = LineNamed(item)) Expect(*line >= 1 && *line <= mostLines);
}

// A time as the device shows it: within the years its calendar holds.
inline void ExpectShowable(FileTime time) {
  SystemTime fields{};
  Expect(platform::FileTimeToSystemTime(time, fields));
}

// A personal-information item: every text well-formed, every date one the
// store converts, the key that finds it again not empty.
inline void ExpectPimItem(const host::PimItem& item, const std::string& key) {
  Expect(!key.empty());
  for (const auto& value : item.Values()) {
    if (const auto* text = std::get_if<std::u16string>(&value))
      Expect(IsWellFormedUtf16(*text));
    else if (const auto* date = std::get_if<double>(&value))
      Expect(host::OleDateToCivil(*date).has_value());
  }
}

// An item with its key as one text, to compare two readings.
inline std::string PimItemText(const host::PimItem& item, const std::string& key) {
  std::string text = key;
  for (const auto& value : item.Values()) {
    text += '|';
    if (const auto* unit = std::get_if<std::u16string>(&value))
      text += Utf16ToUtf8(*unit);
    else if (const auto* date = std::get_if<double>(&value))
      text += std::to_string(*date);
    else if (const auto* number = std::get_if<int64_t>(&value))
      text += std::to_string(*number);
  }
  return text;
}

// A message of a store: its texts well-formed, its time showable.
inline void ExpectMessage(const host::MessageItem& message, const std::string& key) {
  Expect(!key.empty());
  const host::MessageRecord& record = message.record;
  ExpectText(record.subject);
  ExpectText(record.sender);
  ExpectText(record.senderName);
  ExpectText(record.body);
  if (record.delivered) ExpectShowable(*record.delivered);
  for (const auto& recipient : message.recipients) {
    ExpectText(recipient.name);
    ExpectText(recipient.address);
  }
  for (const auto& attachment : message.attachments) ExpectText(attachment.name);
}

// What a PIM reader hands out for `bytes`, checked and in its order: each
// item as PimItemText, each skipped item and each note as one line. `read`
// calls the reader with the three sinks (item, skipped, noted) and answers
// what the reader answered; a reader that took nothing hands out nothing.
template <typename Read>
std::vector<std::string> ReadPimItems(std::string_view bytes, Read read) {
  std::vector<std::string> seen;
  const long lines = MostLines(bytes);
  const bool any = read(
      [&](const host::PimItem& item, const std::string& key) {
        ExpectPimItem(item, key);
        seen.push_back(PimItemText(item, key));
      },
      [&](const std::string& item, const std::string& why) {
        ExpectNamedSkip(lines, item, why);
        seen.push_back("skipped " + item + ": " + why);
      },
      [&](const std::string& item, const std::string& note) {
        ExpectNamedSkip(lines, item, note);
        seen.push_back("noted " + item + ": " + note);
      });
  if (!any) Expect(seen.empty());
  return seen;
}

}  // namespace fuzzing
