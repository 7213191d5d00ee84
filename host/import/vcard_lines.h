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
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct VcardProperty {
  int line = 0;                                                 // where it starts in the file, from 1
  std::string group;                                            // lower case; empty when ungrouped
  std::string name;                                             // upper case
  std::vector<std::string> types;                               // the TYPE values, lower case
  std::vector<std::pair<std::string, std::string>> parameters;  // others: name upper case, value as written
  std::string value;                                            // decoded to UTF-8, escapes still in
  bool binary = false;                                          // a base64 value (a photo, a sound): not text

  bool HasType(std::string_view type) const;
  std::optional<std::string> Parameter(std::string_view name) const;
};

class VcardCard {
 public:
  int number = 0;                    // from 1, in the file's order
  int line = 0;                      // of its BEGIN line
  std::vector<std::string> dropped;  // the lines that are no property, each with why

  std::span<const VcardProperty> Properties() const { return {properties_.data(), count_}; }
  // The card's lines between BEGIN and END as they were, unfolded, each
  // ending in "\n": for a key of its own. Made when asked: most cards have
  // a UID instead.
  std::string Text() const;

  // For the reader, which reads every card of a file into one VcardCard:
  // the properties of the cards before keep their strings for the next.
  // A property to read into, after the others.
  VcardProperty& AddProperty();
  // Takes back the property added last.
  void RemoveLastProperty() { --count_; }
  // Empties the card for the next one.
  void Clear();
  // The bytes of the card's lines between BEGIN and END, in the file read.
  void SetLines(std::string_view lines) { lines_ = lines; }

 private:
  std::vector<VcardProperty> properties_;  // the first count_ are the card's
  std::size_t count_ = 0;
  std::string_view lines_;
};

// Calls `onCard` for every complete card of `bytes` and `onBad` (card
// number, line, why) for every card without its end. A byte order mark
// before the first card is passed over. False when the bytes hold no card
// at all (not a vCard file). The cards are read one at a time: the card
// handed to `onCard` lives until it returns.
bool ReadVcards(std::string_view bytes, const std::function<void(const VcardCard&)>& onCard,
                const std::function<void(int card, int line, const std::string& why)>& onBad);

// A value split at its unescaped `separator` (';' for the parts of a name
// or an address, ',' for a list), each part with its escapes resolved.
std::vector<std::string> SplitVcardValue(std::string_view value, char separator);

// A value with its escapes resolved (\n and \N a line break, "\," ",", ...).
std::string UnescapeVcardValue(std::string_view value);

}  // namespace host
