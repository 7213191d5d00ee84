#pragma once
// A session script (docs/scripting.md) played on the real window: each line
// that a user could do by hand becomes the taps, keys and typed text that
// would do it, put on SDL's event queue for the window to perform; the rest
// (dumps, screenshots, marks, closes, and every line the user could not do,
// which reports its error as in a headless session) is run as it is.
//
//   type ID TEXT     tap the box, Ctrl+A, Delete, then the text typed
//   append ID TEXT   tap the box, End, then the text typed
//   click ID         tap a button or check box
//   check ID 0|1     tap the check box when its state differs
//   select ID N      tap the combo box, then its entry N in the list
//   select ID TEXT   the same for the entry with that text
//   tap ID N         scroll row N into view and tap it
//   key ID K         the control gets the focus, then the key
//   date ID DAY      tap the date picker, step its month view there, Enter
//   command N        tap the title bar's OK, a soft key, or "Menu" and the entry
//   rotate LAYOUT    F9 until the screen has that shape

#include <optional>
#include <string>

#include "host/ui/script/script_lines.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

class SdlBackend;

class ScriptedWindow {
 public:
  ScriptedWindow(SdlBackend& backend, int scriptFd) : backend_(backend), scriptFd_(scriptFd) {}

  // Takes the script's next line and queues or performs it; false at the end.
  bool Next(WindowSystem& system);

 private:
  std::optional<std::string> NextLine(WindowSystem& system);

  SdlBackend& backend_;
  int scriptFd_;
  script::ScriptLines lines_;
};

}  // namespace host::ui::sdl
