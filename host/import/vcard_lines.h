#pragma once
// vCard content lines (versions 2.1, 3.0 and 4.0): cards split out of a
// file, lines unfolded, names, groups and parameters read, values decoded.
//
// No library on the system reads vCard, so this is written here. It takes
// the spellings found in the wild: folded lines (a line break followed by a
// blank), quoted-printable values with soft line breaks and a CHARSET (2.1),
// bare 2.1 type parameters ("TEL;HOME;FAX:"), TYPE lists in any spelling
// ("TYPE=home,voice", "TYPE=home;TYPE=voice", "TYPE=\"home,voice\""),
// grouped properties ("item1.TEL") and backslash escapes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct VcardProperty {
  int line = 0;                    // where it starts in the file, from 1
  std::string group;               // lower case; empty when ungrouped
  std::string name;                // upper case
  std::vector<std::string> types;  // the TYPE values, lower case
  std::vector<std::pair<std::string, std::string>> parameters;  // others: name upper case, value as written
  std::string value;               // decoded to UTF-8, escapes still in
  bool binary = false;             // a base64 value (a photo, a sound): not text

  bool HasType(std::string_view type) const;
  std::optional<std::string> Parameter(std::string_view name) const;
};

struct VcardCard {
  int number = 0;  // from 1, in the file's order
  int line = 0;    // of its BEGIN line
  std::string text;  // the card's lines as they were, for a key of its own
  std::vector<VcardProperty> properties;
  std::vector<std::string> dropped;  // the lines that are no property, each with why
};

// Calls `onCard` for every complete card of `bytes` and `onBad` (card
// number, line, why) for every card without its end. A byte order mark
// before the first card is passed over. False when the bytes hold no card
// at all (not a vCard file).
bool ReadVcards(std::string_view bytes, const std::function<void(const VcardCard&)>& onCard,
                const std::function<void(int card, int line, const std::string& why)>& onBad);

// A value split at its unescaped `separator` (';' for the parts of a name
// or an address, ',' for a list), each part with its escapes resolved.
std::vector<std::string> SplitVcardValue(std::string_view value, char separator);

// A value with its escapes resolved (\n and \N a line break, "\," ",", ...).
std::string UnescapeVcardValue(std::string_view value);

}  // namespace host
