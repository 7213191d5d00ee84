/*
 * Turns a line-based description of dialogs, menus, menu bars, strings and pictures into binary
 * resources, and those into C++ source holding a table of them. ReadNames collects numeric
 * constants from a header, and Compile uses them wherever the source gives a name for a number.
 * Compile feeds each line to one Compiler, whose open block decides how the line is read. One-line
 * statements are emitted at once, while blocks gather state until their "end". CheckUnique and
 * WriteTable then work on the finished list, so duplicates have to be looked for before the table
 * is written.
 */
#include "resources/compiler/resource_compiler.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <utility>

#include "base/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace resource_compiler {

namespace {

// ---- Lines and tokens -------------------------------------------------------

struct Token {
  std::string text;
  // Keeps a text apart from a word with the same letters: "end" in quotes does not close a block,
  // and Text accepts only quoted tokens while Value accepts only unquoted ones.
  bool quoted = false;
};

// Splits a line into words and quoted texts ("\n", "\t", "\"" and "\\" are
// the escapes); "#" outside a text starts a comment.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The carriage return counts as a blank because Compile splits at the line feed alone, so
    // sources with CRLF line ends read the same as others.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a new token would begin. A "#" in the middle of a word, as in a#b,
      // stays part of that word, because the word loop below stops only at blanks and quotes.
      return true;
    } else if (c == '"') {
      Token token{"", true};
      ++i;
      while (true) {
        if (i >= line.size()) {
          error = "a text is not closed";
          return false;
        }
        // Works on single bytes, so multi-byte UTF-8 characters pass through unchanged; whether
        // they are valid is found out later, in Compiler::Text.
        char d = line[i++];
        if (d == '"') break;
        if (d == '\\') {
          if (i >= line.size()) {
            error = "a text ends in a backslash";
            return false;
          }
          const char e = line[i++];
          if (e == 'n')
            d = '\n';
          else if (e == 't')
            d = '\t';
          else if (e == '"' || e == '\\')
            d = e;
          else {
            error = std::string("unknown escape \\") + e;
            return false;
          }
        }
        token.text.push_back(d);
      }
      tokens.push_back(std::move(token));
    } else {
      // A quote also ends a word, so ab"cd" gives the word ab and then the text cd. The character
      // at the start is neither blank nor quote, so an unquoted token is never empty.
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"') ++i;
      tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
  }
  return true;
}

// ---- Binary writing ---------------------------------------------------------

class Writer {
 public:
  // Appends the low 16 bits, low byte first, whatever the byte order of the machine running the
  // compiler. Higher bits are dropped, which DoubleWord relies on for neither half: it splits the
  // value itself, so 0x12345678 becomes 78 56 34 12.
  void Word(uint32_t value) {
    bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }
  void DoubleWord(uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  // Writes the UTF-16 units followed by a zero word. An empty text therefore still takes two
  // bytes, and a reader can find the next field without a length.
  void Text(std::u16string_view text) {
    for (const char16_t unit : text) Word(unit);
    Word(0);
  }
  // Pads with zeros up to a multiple of four, counted from this writer's own start. The result is
  // aligned in the final resource only if the bytes are later placed at an offset that is itself a
  // multiple of four.
  void Align() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  // Moves the bytes out, so a writer is finished after this call. The member writers controls_ and
  // keys_ are replaced by fresh ones when the next dialog or menu bar opens.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// ---- Controls ---------------------------------------------------------------

struct ControlKind {
  std::string_view name;
  uint16_t atom;  // 0: the class is given by `className`
  std::u16string_view className;
  uint32_t style;
};

// Base style of every control kind. Visibility is on by default, which is why the "hidden" flag
// has to clear a bit instead of setting one.
constexpr uint32_t kChild = platform::kWsChild | platform::kWsVisible;

// The first column is the keyword in the source and must also be spelled the same in the kinds
// lists of kFlags, since AppliesTo compares the two. A kind has either an atom or a class name;
// Control looks at the name only when the atom is 0.
constexpr ControlKind kKinds[] = {
    {"label", platform::kClassStatic, u"", kChild | platform::kSsLeft},
    {"checkbox", platform::kClassButton, u"", kChild | platform::kWsTabStop | platform::kBsAutoCheckBox},
    {"button", platform::kClassButton, u"", kChild | platform::kWsTabStop | platform::kBsPushButton},
    {"edit", platform::kClassEdit, u"", kChild | platform::kWsTabStop | platform::kWsBorder | platform::kEsLeft},
    {"droplist", platform::kClassComboBox, u"",
     kChild | platform::kWsTabStop | platform::kWsVScroll | platform::kCbsDropDownList},
    {"listbox", platform::kClassListBox, u"",
     kChild | platform::kWsTabStop | platform::kWsVScroll | platform::kWsBorder | platform::kLbsNotify},
    {"listview", 0, platform::kClassListView, kChild | platform::kWsTabStop | platform::kWsBorder},
    {"datepicker", 0, platform::kClassDatePicker, kChild | platform::kWsTabStop},
};

struct ControlFlag {
  std::string_view name;
  std::string_view kinds;  // the kinds it applies to, blank-separated
  // Control applies each flag as (style | set) & ~clear, in the order written on the line.
  uint32_t set;
  uint32_t clear;
};

constexpr ControlFlag kFlags[] = {
    {"wrapped", "checkbox button", platform::kBsMultiLine | platform::kBsTop, 0},
    {"left", "checkbox button", platform::kBsLeft, 0},
    {"autohscroll", "edit", platform::kEsAutoHScroll, 0},
    {"multiline", "edit", platform::kEsMultiLine, 0},
    {"readonly", "edit", platform::kEsReadOnly, 0},
    {"vscroll", "edit listbox", platform::kWsVScroll | platform::kEsAutoVScroll, 0},
    {"hscroll", "edit listbox", platform::kWsHScroll | platform::kEsAutoHScroll, 0},
    {"report", "listview", platform::kLvsReport, 0},
    {"list", "listview", platform::kLvsList, 0},
    {"singlesel", "listview", platform::kLvsSingleSel, 0},
    {"showselalways", "listview", platform::kLvsShowSelAlways, 0},
    {"center", "label", platform::kSsCenter, 0},
    {"icon", "label", platform::kSsIcon, 0},
    {"bitmap", "label", platform::kSsBitmap, 0},
    {"disabled", "label checkbox button edit droplist listbox listview datepicker", platform::kWsDisabled, 0},
    {"hidden", "label checkbox button edit droplist listbox listview datepicker", 0, platform::kWsVisible},
};

// Compares whole words, so "list" does not match "listbox". For the kinds "edit listbox" and the
// kind "listbox", the first round compares characters 0 to 4, "edit"; the next starts at 5, finds
// no further blank, and takes the rest up to 12, which matches.
bool AppliesTo(std::string_view kinds, std::string_view kind) {
  std::size_t at = 0;
  while (at <= kinds.size()) {
    const std::size_t end = std::min(kinds.find(' ', at), kinds.size());
    if (kinds.substr(at, end - at) == kind) return true;
    at = end + 1;
  }
  return false;
}

// ---- Menus ------------------------------------------------------------------

struct MenuNode {
  enum class Kind { Item, Separator, Popup } kind = Kind::Item;
  uint16_t id = 0;
  std::u16string text;
  bool grayed = false;
  // Filled only for a popup. While the popup is open, menuPath_ holds a pointer to this vector.
  std::vector<MenuNode> children;
};

// Writes one level depth first: a popup's entry is followed directly by its children, and then by
// the popup's next sibling. No counts are stored; the last entry of each level carries kMfEnd
// instead. That is why an empty level is refused: it would have no entry to carry the mark.
bool WriteMenuLevel(Writer& writer, const std::vector<MenuNode>& level, std::string& error) {
  if (level.empty()) {
    error = "a menu or popup without entries";
    return false;
  }
  for (std::size_t i = 0; i < level.size(); ++i) {
    const MenuNode& node = level[i];
    // If a popup is the last entry, it gets the end mark itself, and the last of its children gets
    // one too, each for its own level.
    uint32_t flags = i + 1 == level.size() ? platform::kMfEnd : 0;
    if (node.grayed) flags |= platform::kMfGrayed;
    switch (node.kind) {
      case MenuNode::Kind::Popup:
        // A popup has no number word, unlike the other two kinds. Adding one would shift
        // everything a reader expects after it.
        writer.Word(flags | platform::kMfPopup);
        writer.Text(node.text);
        if (!WriteMenuLevel(writer, node.children, error)) return false;
        break;
      case MenuNode::Kind::Separator:
        writer.Word(flags | platform::kMfSeparator);
        writer.Word(0);
        writer.Text(u"");
        break;
      case MenuNode::Kind::Item:
        writer.Word(flags);
        writer.Word(node.id);
        writer.Text(node.text);
        break;
    }
  }
  return true;
}

// ---- The compiler -----------------------------------------------------------

class Compiler {
 public:
  Compiler(std::string_view fileName, const Names& names, std::string_view edition, std::vector<CompiledResource>& out)
      : fileName_(fileName), names_(names), edition_(edition), out_(out) {}

  bool Line(std::string_view line, std::string& error);
  bool Finish(std::string& error);

 private:
  enum class Block { None, Dialog, Menu, MenuBar };

  bool Statement(std::vector<Token>& tokens, std::string& error);
  bool DialogHeader(std::vector<Token>& tokens, std::string& error);
  bool Control(std::vector<Token>& tokens, std::string& error);
  bool MenuLine(std::vector<Token>& tokens, std::string& error);
  bool MenuBarKey(std::vector<Token>& tokens, std::string& error);
  bool Close(std::string& error);

  std::optional<long> Value(const Token& token, std::string& error) const;
  bool Number(const Token& token, long low, long high, long& value, std::string& error) const;
  bool Id(const Token& token, uint16_t& id, std::string& error) const;
  bool Text(const Token& token, std::u16string& text, std::string& error) const;
  // Takes a trailing "edition NAME"; false when NAME is no edition.
  bool TakeEdition(std::vector<Token>& tokens, std::string& error);
  void Emit(platform::ResourceType type, uint16_t id, std::vector<uint8_t> bytes);

  std::string_view fileName_;
  const Names& names_;
  std::string_view edition_;
  std::vector<CompiledResource>& out_;

  Block block_ = Block::None;
  int blockLine_ = 0;
  // Set by TakeEdition on the statement that opens a block and left alone by the lines inside, so
  // it still holds when Close calls Emit.
  bool included_ = true;  // the block belongs to the edition compiled
  uint16_t blockId_ = 0;

  // Dialog being read.
  Writer controls_;
  uint16_t controlCount_ = 0;
  uint16_t dialogWidth_ = 0, dialogHeight_ = 0;
  std::u16string caption_;
  std::u16string fontName_;
  uint16_t pointSize_ = 0;

  // Menu being read: the path of open levels.
  std::vector<MenuNode> menuRoot_;
  // The last pointer is the level new entries go to; the first is menuRoot_. A popup adds one and
  // its "end" removes it, so a size of 1 means that the next "end" closes the menu itself.
  std::vector<std::vector<MenuNode>*> menuPath_;

  // Menu bar being read.
  Writer keys_;
  uint16_t keyCount_ = 0;
  uint16_t barMenu_ = 0;
};

// Looks the word up among the names first and reads it as a number only if that fails. Decimal and
// 0x notation are understood, and a decimal number may have a minus sign.
std::optional<long> Compiler::Value(const Token& token, std::string& error) const {
  if (token.quoted) {
    error = "a number or name was expected, not the text \"" + token.text + "\"";
    return std::nullopt;
  }
  const std::string& text = token.text;
  if (auto it = names_.find(text); it != names_.end()) return it->second;
  long value = 0;
  // A bare "0x" is not taken as hexadecimal. It is read as decimal, stops at the x, and fails the
  // check below that the whole word was used; that same check rejects 12ab.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const auto [end, fault] = std::from_chars(begin, text.data() + text.size(), value, hex ? 16 : 10);
  if (fault != std::errc() || end != text.data() + text.size() || text.empty()) {
    error = "unknown name or bad number: " + text;
    return std::nullopt;
  }
  return value;
}

// Both bounds are allowed values. On failure the error is filled in and value keeps what it had.
bool Compiler::Number(const Token& token, long low, long high, long& value, std::string& error) const {
  const auto found = Value(token, error);
  if (!found) return false;
  if (*found < low || *found > high) {
    error = token.text + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")";
    return false;
  }
  value = *found;
  return true;
}

// Accepts -1 as another way to write 0xFFFF, so -1 and 65535 give the same number, while -2 is out
// of range. In a menu bar key this makes "dropdown -1" store the same position as a key without a
// dropdown.
bool Compiler::Id(const Token& token, uint16_t& id, std::string& error) const {
  long value = 0;
  if (!Number(token, -1, 0xFFFF, value, error)) return false;
  id = static_cast<uint16_t>(value < 0 ? 0xFFFF : value);
  return true;
}

bool Compiler::Text(const Token& token, std::u16string& text, std::string& error) const {
  if (!token.quoted) {
    error = "a quoted text was expected, not " + token.text;
    return false;
  }
  auto converted = Utf8ToUtf16(token.text);
  if (!converted) {
    error = "a text is not UTF-8";
    return false;
  }
  text = std::move(*converted);
  return true;
}

bool Compiler::TakeEdition(std::vector<Token>& tokens, std::string& error) {
  // Start from "included" each time, or a statement without an edition would inherit the choice of
  // the one before it.
  included_ = true;
  if (tokens.size() < 2 || tokens[tokens.size() - 2].quoted || tokens[tokens.size() - 2].text != "edition") return true;
  const std::string& name = tokens.back().text;
  if (name != "finder" && name != "legacy") {
    error = "unknown edition " + name + " (finder or legacy)";
    return false;
  }
  // The name is a reference into the last token, so the comparison must come before the resize
  // that destroys that token. For example, string 5 "x" edition finder shrinks from five tokens to
  // three, and the statement can then check its count as if no edition had been given.
  included_ = name == edition_;
  tokens.resize(tokens.size() - 2);
  return true;
}

// The one place where the edition takes effect. Content for another edition is still read and
// checked in full, so a mistake in it stops the compilation for either edition.
void Compiler::Emit(platform::ResourceType type, uint16_t id, std::vector<uint8_t> bytes) {
  if (included_) out_.push_back({type, id, std::move(bytes)});
}

bool Compiler::Line(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  if (!Tokenize(line, tokens, error)) return false;
  if (tokens.empty()) return true;
  // Tested before the block is looked at, since "end" means the same kind of thing everywhere;
  // Close decides what it ends.
  if (!tokens[0].quoted && tokens[0].text == "end") {
    if (tokens.size() != 1) {
      error = "end takes nothing";
      return false;
    }
    return Close(error);
  }
  switch (block_) {
    case Block::None:
      return Statement(tokens, error);
    case Block::Dialog:
      return Control(tokens, error);
    case Block::Menu:
      return MenuLine(tokens, error);
    case Block::MenuBar:
      return MenuBarKey(tokens, error);
  }
  return false;
}

bool Compiler::Statement(std::vector<Token>& tokens, std::string& error) {
  // A copy, not a reference, because TakeEdition may remove the token. The line "edition finder"
  // leaves no tokens at all, and the error at the bottom must then not touch tokens[0].
  const std::string keyword = tokens[0].quoted ? "" : tokens[0].text;
  if (!TakeEdition(tokens, error)) return false;
  if (keyword == "dialog") return DialogHeader(tokens, error);
  if (keyword == "menu") {
    if (tokens.size() != 2 || !Id(tokens[1], blockId_, error)) {
      // Id has already described a bad number, so the general message is used only when the count
      // was wrong. This relies on the error being empty on entry; Compile passes a new string for
      // each line.
      if (error.empty()) error = "menu takes its number";
      return false;
    }
    block_ = Block::Menu;
    // Drop the previous menu's entries before pointing the path at the root again; the root vector
    // stays in place between menus, but its old nodes would otherwise be written a second time.
    menuRoot_.clear();
    menuPath_ = {&menuRoot_};
    return true;
  }
  if (keyword == "menubar") {
    if (tokens.size() != 4 || tokens[2].text != "menu") {
      error = "menubar takes its number, then: menu NUMBER";
      return false;
    }
    if (!Id(tokens[1], blockId_, error) || !Id(tokens[3], barMenu_, error)) return false;
    block_ = Block::MenuBar;
    // Both the writer and the count start afresh, as they must always agree: Close writes the
    // count in front of the bytes gathered here.
    keys_ = Writer();
    keyCount_ = 0;
    return true;
  }
  if (keyword == "string") {
    uint16_t id = 0;
    std::u16string text;
    if (tokens.size() != 3) {
      error = "string takes its number and its text";
      return false;
    }
    if (!Id(tokens[1], id, error) || !Text(tokens[2], text, error)) return false;
    Writer writer;
    writer.Text(text);
    Emit(platform::ResourceType::String, id, writer.Take());
    return true;
  }
  if (keyword == "icon" || keyword == "bitmap") {
    uint16_t id = 0;
    if (tokens.size() != 2 || !Id(tokens[1], id, error)) {
      if (error.empty()) error = keyword + " takes its number";
      return false;
    }
    // A picture's content is the backend's business; the program only loads it.
    Emit(keyword == "icon" ? platform::ResourceType::Icon : platform::ResourceType::Bitmap, id, {0, 0, 0, 0});
    return true;
  }
  error = "unknown statement " + (keyword.empty() ? "\"" + tokens[0].text + "\"" : keyword);
  return false;
}

// Reads the number and size, then caption and font in either order; if one is repeated, the last
// wins. The edition has been taken off the tokens by now. The block opens only after the whole
// line has been accepted.
bool Compiler::DialogHeader(std::vector<Token>& tokens, std::string& error) {
  if (tokens.size() < 4) {
    error = "dialog takes its number, width and height";
    return false;
  }
  long width = 0, height = 0;
  if (!Id(tokens[1], blockId_, error) || !Number(tokens[2], 1, 0x7FFF, width, error) ||
      !Number(tokens[3], 1, 0x7FFF, height, error))
    return false;
  dialogWidth_ = static_cast<uint16_t>(width);
  dialogHeight_ = static_cast<uint16_t>(height);
  // Defaults are set for each dialog, so a caption or font never carries over from the previous
  // one.
  caption_ = u"Vorel Find";
  fontName_ = u"System";
  pointSize_ = 10;
  for (std::size_t i = 4; i < tokens.size();) {
    if (tokens[i].text == "caption" && !tokens[i].quoted && i + 1 < tokens.size()) {
      if (!Text(tokens[i + 1], caption_, error)) return false;
      i += 2;
    } else if (tokens[i].text == "font" && !tokens[i].quoted && i + 2 < tokens.size()) {
      long size = 0;
      if (!Text(tokens[i + 1], fontName_, error) || !Number(tokens[i + 2], 1, 72, size, error)) return false;
      pointSize_ = static_cast<uint16_t>(size);
      i += 3;
    } else {
      error = "unexpected " + tokens[i].text + " (caption TEXT, font TEXT SIZE or edition NAME)";
      return false;
    }
  }
  block_ = Block::Dialog;
  controls_ = Writer();
  controlCount_ = 0;
  return true;
}

// Appends one entry to controls_ in the layout of a Win32 dialog template item. A button titled
// "OK" takes 18 bytes up to its number, 4 for its class, 6 for the title and 2 for the empty extra
// data, 30 in all; the Align of the next control then pads to 32.
bool Compiler::Control(std::vector<Token>& tokens, std::string& error) {
  const ControlKind* kind = nullptr;
  for (const auto& candidate : kKinds) {
    if (!tokens[0].quoted && candidate.name == tokens[0].text) kind = &candidate;
  }
  if (!kind) {
    error = "unknown control kind " + tokens[0].text;
    return false;
  }
  if (tokens.size() < 7) {
    error = std::string(kind->name) + " takes its number, title, x, y, width and height";
    return false;
  }
  uint16_t id = 0;
  if (!Id(tokens[1], id, error)) return false;
  long place[4] = {};
  for (int i = 0; i < 4; ++i) {
    // Positions may be negative. The cast to 16 bits further down keeps the two's complement form,
    // so -1 is written as 0xFFFF.
    if (!Number(tokens[3 + static_cast<std::size_t>(i)], -0x8000, 0x7FFF, place[i], error)) return false;
  }
  uint32_t style = kind->style;
  for (std::size_t i = 7; i < tokens.size(); ++i) {
    const ControlFlag* flag = nullptr;
    for (const auto& candidate : kFlags) {
      if (!tokens[i].quoted && candidate.name == tokens[i].text) flag = &candidate;
    }
    if (!flag || !AppliesTo(flag->kinds, kind->name)) {
      error = "\"" + tokens[i].text + "\" is no flag of a " + std::string(kind->name);
      return false;
    }
    style = (style | flag->set) & ~flag->clear;
  }
  // Align before the entry, not after it, so that the entry begins on a 4-byte boundary and the
  // last one has no padding behind it.
  controls_.Align();
  controls_.DoubleWord(style);
  controls_.DoubleWord(0);
  for (const long value : place) controls_.Word(static_cast<uint16_t>(value));
  controls_.Word(id);
  if (kind->atom != 0) {
    // 0xFFFF in place of the first character says that a number follows instead of a text. The
    // title below uses the same convention for a picture.
    controls_.Word(0xFFFF);
    controls_.Word(kind->atom);
  } else {
    controls_.Text(kind->className);
  }
  if (tokens[2].quoted) {
    std::u16string title;
    if (!Text(tokens[2], title, error)) return false;
    controls_.Text(title);
  } else {
    // A number for a title: the resource number of a picture.
    uint16_t picture = 0;
    if (!Id(tokens[2], picture, error)) return false;
    controls_.Word(0xFFFF);
    controls_.Word(picture);
  }
  controls_.Word(0);  // no extra data
  ++controlCount_;
  return true;
}

bool Compiler::MenuLine(std::vector<Token>& tokens, std::string& error) {
  const std::string& keyword = tokens[0].text;
  MenuNode node;
  if (keyword == "item" && tokens.size() >= 3 && tokens.size() <= 4) {
    if (!Id(tokens[1], node.id, error) || !Text(tokens[2], node.text, error)) return false;
    if (tokens.size() == 4) {
      if (tokens[3].text != "grayed") {
        error = "unexpected " + tokens[3].text + " (grayed)";
        return false;
      }
      node.grayed = true;
    }
    menuPath_.back()->push_back(std::move(node));
    return true;
  }
  if (keyword == "separator" && tokens.size() == 1) {
    node.kind = MenuNode::Kind::Separator;
    menuPath_.back()->push_back(std::move(node));
    return true;
  }
  if (keyword == "popup" && tokens.size() == 2) {
    node.kind = MenuNode::Kind::Popup;
    if (!Text(tokens[1], node.text, error)) return false;
    menuPath_.back()->push_back(std::move(node));
    // Points at the children of the node just stored, not at the local one, which has been moved
    // from. The pointer stays valid because only the innermost open level grows: the parent's
    // vector gets no new entries, and so cannot reallocate, until "end" has taken this pointer off
    // the path.
    menuPath_.push_back(&menuPath_.back()->back().children);
    return true;
  }
  error = "expected: item NUMBER \"TEXT\" [grayed], separator, popup \"TEXT\" or end";
  return false;
}

// Appends a record of five words, 10 bytes, to keys_. The options may come in any order, and each
// replaces the default state or style as a whole. The position stays 0xFFFF when no dropdown is
// given.
bool Compiler::MenuBarKey(std::vector<Token>& tokens, std::string& error) {
  if (tokens[0].text != "key" || tokens.size() < 3) {
    error = "expected: key COMMAND STRING [dropdown POSITION] [disabled], or end";
    return false;
  }
  uint16_t command = 0, text = 0, popup = 0xFFFF;
  if (!Id(tokens[1], command, error) || !Id(tokens[2], text, error)) return false;
  uint8_t state = platform::kTbstateEnabled;
  uint8_t style = platform::kTbstyleButton | platform::kTbstyleAutoSize;
  for (std::size_t i = 3; i < tokens.size(); ++i) {
    // A "dropdown" with nothing behind it fails this test and ends up in the error branch, so the
    // increment below cannot run past the tokens.
    if (tokens[i].text == "dropdown" && i + 1 < tokens.size()) {
      if (!Id(tokens[++i], popup, error)) return false;
      style = platform::kTbstyleDropDown | platform::kTbstyleAutoSize;
    } else if (tokens[i].text == "disabled") {
      state = platform::kTbstateIndeterminate;
    } else {
      error = "unexpected " + tokens[i].text + " (dropdown POSITION or disabled)";
      return false;
    }
  }
  for (const uint16_t word : {command, uint16_t{state}, uint16_t{style}, text, popup}) keys_.Word(word);
  ++keyCount_;
  return true;
}

// Ends the innermost open thing: a popup, or else the whole block, which is then assembled and
// emitted. The headers can be written only now, because they hold counts that are known once all
// lines have been read.
bool Compiler::Close(std::string& error) {
  switch (block_) {
    case Block::None:
      error = "end without a block";
      return false;
    case Block::Dialog: {
      Writer dialog;
      // The kDsSetFont bit belongs with the point size and font name written after the caption; a
      // reader looks for these two fields only when the bit is set.
      dialog.DoubleWord(platform::kWsPopup | platform::kWsCaption | platform::kWsSysMenu | platform::kDsSetFont |
                        platform::kDsModalFrame);
      dialog.DoubleWord(0);
      dialog.Word(controlCount_);
      for (const uint16_t value : {uint16_t{0}, uint16_t{0}, dialogWidth_, dialogHeight_}) dialog.Word(value);
      dialog.Word(0);  // no menu
      dialog.Word(0);  // the standard dialog class
      dialog.Text(caption_);
      dialog.Word(pointSize_);
      dialog.Text(fontName_);
      // The header has a variable length because of its texts. With a three-letter caption and the
      // font "System" it is 22 + 8 + 2 + 14 = 46 bytes, so two zeros are added before the first
      // control at 48.
      auto bytes = dialog.Take();
      while (bytes.size() % 4 != 0) bytes.push_back(0);
      // The control entries were aligned relative to their own start, which
      // is itself on a 4-byte boundary here.
      const auto entries = controls_.Take();
      bytes.insert(bytes.end(), entries.begin(), entries.end());
      Emit(platform::ResourceType::Dialog, blockId_, std::move(bytes));
      break;
    }
    case Block::Menu:
      if (menuPath_.size() > 1) {
        menuPath_.pop_back();
        // Returns early so that block_ stays Menu and the following lines go to the parent level.
        return true;  // the end of a popup
      } else {
        Writer menu;
        menu.Word(0);  // version
        menu.Word(0);  // header size
        if (!WriteMenuLevel(menu, menuRoot_, error)) return false;
        Emit(platform::ResourceType::Menu, blockId_, menu.Take());
      }
      break;
    case Block::MenuBar: {
      Writer bar;
      bar.Word(barMenu_);
      bar.Word(keyCount_);
      auto bytes = bar.Take();
      const auto keys = keys_.Take();
      // The keys follow a header of two words, so a bar with three keys is 4 + 3 * 10 = 34 bytes
      // long.
      bytes.insert(bytes.end(), keys.begin(), keys.end());
      Emit(platform::ResourceType::MenuBar, blockId_, std::move(bytes));
      break;
    }
  }
  block_ = Block::None;
  return true;
}

bool Compiler::Finish(std::string& error) {
  if (block_ != Block::None) {
    error = "a block is not closed with end";
    return false;
  }
  return true;
}

// The spelling must match the enumerators exactly, because WriteTable puts it behind
// "platform::ResourceType::" in the generated source.
std::string_view TypeName(platform::ResourceType type) {
  switch (type) {
    case platform::ResourceType::Bitmap:
      return "Bitmap";
    case platform::ResourceType::Icon:
      return "Icon";
    case platform::ResourceType::Menu:
      return "Menu";
    case platform::ResourceType::Dialog:
      return "Dialog";
    case platform::ResourceType::String:
      return "String";
    case platform::ResourceType::MenuBar:
      return "MenuBar";
  }
  return "Dialog";
}

}  // namespace

// Recognizes only lines that begin, without indentation, with the exact prefix and give a plain
// decimal number: "inline constexpr uint16_t kOpen = 12;" yields kOpen with 12. Anything else,
// such as a hexadecimal value or an expression, is skipped without an error, and shows up only
// when a source uses the name and Value does not know it.
Names ReadNames(std::string_view header) {
  Names names;
  constexpr std::string_view kPrefix = "inline constexpr uint16_t ";
  std::size_t at = 0;
  while (at < header.size()) {
    // With no further line feed, find returns npos and the minimum turns it into the end of the
    // header, so a last line without one is read too.
    const std::size_t end = std::min(header.find('\n', at), header.size());
    std::string_view line = header.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(kPrefix)) continue;
    line.remove_prefix(kPrefix.size());
    const std::size_t equals = line.find(" = ");
    const std::size_t semicolon = line.find(';');
    if (equals == std::string_view::npos || semicolon == std::string_view::npos || semicolon < equals) continue;
    const std::string_view number = line.substr(equals + 3, semicolon - equals - 3);
    long value = 0;
    const auto [stop, fault] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (fault == std::errc() && stop == number.data() + number.size())
      names.emplace(std::string(line.substr(0, equals)), value);
  }
  return names;
}

// Adds to out without clearing it, so several sources can be gathered in one list. On failure,
// resources completed before the bad line remain in it. The error gets the file name and the line
// number, counted from 1; a block left open is reported without a line.
bool Compile(std::string_view source, std::string_view fileName, const Names& names, std::string_view edition,
             std::vector<CompiledResource>& out, std::string& error) {
  Compiler compiler(fileName, names, edition, out);
  int number = 0;
  std::size_t at = 0;
  while (at < source.size()) {
    const std::size_t end = std::min(source.find('\n', at), source.size());
    ++number;
    std::string message;
    if (!compiler.Line(source.substr(at, end - at), message)) {
      error = std::string(fileName) + ":" + std::to_string(number) + ": " + message;
      return false;
    }
    at = end + 1;
  }
  std::string message;
  if (!compiler.Finish(message)) {
    error = std::string(fileName) + ": " + message;
    return false;
  }
  return true;
}

// Numbers need to differ only within a type: a dialog 100 and a menu 100 can stand side by side.
// Two variants of one resource for different editions do not clash either, since Emit keeps at
// most the one that was asked for.
bool CheckUnique(const std::vector<CompiledResource>& resources, std::string& error) {
  std::set<std::pair<int, int>> seen;
  for (const auto& resource : resources) {
    if (!seen.emplace(static_cast<int>(resource.type), resource.id).second) {
      error = "two " + std::string(TypeName(resource.type)) + " resources numbered " + std::to_string(resource.id);
      return false;
    }
  }
  return true;
}

// Produces one byte array per resource, then a table that refers to the arrays by index, in the
// order of the list, and last the function that returns it. The function name is inserted as it
// stands and must be valid C++.
std::string WriteTable(const std::vector<CompiledResource>& resources, std::string_view function) {
  // C++ has no arrays of length zero, so an empty list needs a function that returns an empty span
  // instead of a table.
  if (resources.empty()) {
    return "#include <span>\n\n#include \"platform/ui/resources.h\"\n\nstd::span<const platform::ResourceEntry> " +
           std::string(function) + "() { return {}; }\n";
  }
  std::string out =
      "// Written by the resource compiler from resources/*.vfr; edit those instead.\n"
      "#include <span>\n\n#include \"platform/ui/resources.h\"\n\nnamespace {\n\n";
  char buffer[160];
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // The 4-byte alignment gives the padding in dialogs its meaning: the offsets that were rounded
    // up there are multiples of four in memory only if the array itself starts on one.
    std::snprintf(buffer, sizeof buffer, "alignas(4) const uint8_t kBytes%zu[] = {", i);
    out += buffer;
    for (std::size_t b = 0; b < resources[i].bytes.size(); ++b) {
      if (b % 16 == 0) out += "\n   ";
      std::snprintf(buffer, sizeof buffer, " 0x%02x,", resources[i].bytes[b]);
      out += buffer;
    }
    out += "\n};\n";
  }
  out += "\nconst platform::ResourceEntry kEntries[] = {\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // The temporary string supplies the terminating zero that %s needs and a string_view does not
    // promise; it lives until the call has returned.
    std::snprintf(buffer, sizeof buffer, "    {platform::ResourceType::%s, %u, kBytes%zu, sizeof kBytes%zu},\n",
                  std::string(TypeName(resources[i].type)).c_str(), resources[i].id, i, i);
    out += buffer;
  }
  out += "};\n\n}  // namespace\n\nstd::span<const platform::ResourceEntry> ";
  out += function;
  out += "() { return kEntries; }\n";
  return out;
}

}  // namespace resource_compiler
