// The vCard line reader on any bytes. Cards are numbered in the file's order
// whether they are taken or not; a card not taken, and a line of a card that
// is no property, is named with a reason; every property is read as its
// struct says (name and parameter names in
// upper case, group and types in lower case, a text value in UTF-8). A file
// reads the same whichever of the three line breaks (CR LF, LF, CR) it
// uses, and the value splitters never make a value longer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "fuzz/import_checks.h"
#include "host/import/vcard_lines.h"

namespace {

using fuzzing::Expect;

bool HasUpper(std::string_view text) { return text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != text.npos; }
bool HasLower(std::string_view text) { return text.find_first_of("abcdefghijklmnopqrstuvwxyz") != text.npos; }

// A value's escapes resolved, or its parts split out, are never longer
// than the value itself.
void CheckSplitters(std::string_view value) {
  Expect(host::UnescapeVcardValue(value).size() <= value.size());
  for (char separator : {';', ','}) {
    const auto parts = host::SplitVcardValue(value, separator);
    Expect(!parts.empty());
    std::size_t size = parts.size() - 1;
    for (const auto& part : parts) size += part.size();
    Expect(size <= value.size());
  }
}

void CheckProperty(long lines, const host::VcardCard& card, const host::VcardProperty& property) {
  Expect(property.line >= card.line && property.line <= lines);
  Expect(!property.name.empty() && !HasLower(property.name));
  Expect(!HasUpper(property.group));
  for (const auto& type : property.types) Expect(!type.empty() && !HasUpper(type));
  for (const auto& [name, value] : property.parameters) Expect(!HasLower(name));
  if (property.binary) return;
  Expect(Utf8ToUtf16(property.value).has_value());
  CheckSplitters(property.value);
}

// One card as read, taken or not, to compare two readings.
struct CardRead {
  int number = 0;
  int line = 0;
  bool taken = false;
  std::string text;  // the card's lines, or why it was not taken
  std::vector<std::string> properties;
  bool operator==(const CardRead&) const = default;
};

std::string PropertyText(const host::VcardProperty& property) {
  std::string text = std::to_string(property.line) + '|' + property.group + '|' + property.name + '|';
  for (const auto& type : property.types) text += type + ',';
  for (const auto& [name, value] : property.parameters) text += name + '=' + value + ';';
  return text + (property.binary ? "|b|" : "|t|") + property.value;
}

std::vector<CardRead> ReadCards(std::string_view bytes, bool check) {
  std::vector<CardRead> cards;
  const long lines = fuzzing::MostLines(bytes);
  auto expectNext = [&](int number, int line) {
    Expect(number == static_cast<int>(cards.size()) + 1);
    Expect(line >= 1 && line <= lines);
    if (!cards.empty()) Expect(line > cards.back().line);
  };
  const bool any = host::ReadVcards(
      bytes,
      [&](const host::VcardCard& card) {
        expectNext(card.number, card.line);
        CardRead read{card.number, card.line, true, card.Text(), {}};
        for (const auto& property : card.Properties()) {
          if (check) CheckProperty(lines, card, property);
          read.properties.push_back(PropertyText(property));
        }
        for (const auto& why : card.dropped) {
          Expect(!why.empty() && fuzzing::IsOneLine(why));
          read.properties.push_back("dropped " + why);
        }
        cards.push_back(std::move(read));
      },
      [&](int number, int line, const std::string& why) {
        expectNext(number, line);
        Expect(!why.empty() && fuzzing::IsOneLine(why));
        cards.push_back(CardRead{number, line, false, why, {}});
      });
  Expect(any == !cards.empty());
  return cards;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto cards = ReadCards(bytes, true);
  Expect(ReadCards(fuzzing::WithLineFeeds(bytes), false) == cards);
  return 0;
}
