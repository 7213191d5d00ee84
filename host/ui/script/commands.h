#pragma once
// The commands of a session script, one struct each, as the reader makes
// them from a line (docs/scripting.md). Every word is already checked: ids
// and numbers are numbers, texts are UTF-8, keys and layouts are known; what
// is left to check needs the dialogs (is there such a control, entry, day).

#include <string>
#include <variant>

namespace host::ui::script {

enum class Key { Return, Up, Down };
enum class Layout { Portrait, Landscape, Square };

// Replaces the whole text of edit box `id`.
struct Type {
  int id = 0;
  std::string text;  // UTF-8, possibly empty
  bool operator==(const Type&) const = default;
};

// Types `text` at the end of edit box `id`, one character at a time.
struct Append {
  int id = 0;
  std::string text;  // UTF-8, possibly empty
  bool operator==(const Append&) const = default;
};

struct Click {
  int id = 0;
  bool operator==(const Click&) const = default;
};

struct Check {
  int id = 0;
  bool checked = false;
  bool operator==(const Check&) const = default;
};

// Chooses an entry of a combo box or list box by its position.
struct SelectAt {
  int id = 0;
  int position = 0;
  bool operator==(const SelectAt&) const = default;
};

// Chooses the first entry of a combo box or list box whose text is `text`.
struct SelectNamed {
  int id = 0;
  std::string text;  // UTF-8, never empty
  bool operator==(const SelectNamed&) const = default;
};

struct Tap {
  int id = 0;
  int row = 0;
  bool operator==(const Tap&) const = default;
};

struct Mark {
  int id = 0;
  int row = 0;  // -1: none
  bool operator==(const Mark&) const = default;
};

struct Press {
  int id = 0;
  Key key = Key::Return;
  bool operator==(const Press&) const = default;
};

// A day as written (YYYY-MM-DD); whether the calendar has it is not checked.
struct PickDate {
  int id = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const PickDate&) const = default;
};

struct SendCommand {
  int command = 0;
  bool operator==(const SendCommand&) const = default;
};

struct Rotate {
  Layout layout = Layout::Portrait;
  bool operator==(const Rotate&) const = default;
};

struct Dump {
  bool operator==(const Dump&) const = default;
};

struct Screenshot {
  std::string file;  // a host path, as written
  bool operator==(const Screenshot&) const = default;
};

struct Close {
  bool operator==(const Close&) const = default;
};

using Command = std::variant<Type, Append, Click, Check, SelectAt, SelectNamed, Tap, Mark, Press, PickDate, SendCommand,
                             Rotate, Dump, Screenshot, Close>;

}  // namespace host::ui::script
