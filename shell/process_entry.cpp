#include "shell/process_entry.h"

#include <memory>

#include "core/program_dir.h"
#include "dialogs/screen_layout.h"
#include "shell/main_dialog.h"
#include "shell/program_state.h"

int ProcessEntry(platform::ModuleHandle instance) {
  // A window titled "Vorel Find", of any class, is a running copy: it comes
  // forward with the windows it owns, and this process ends.
  const platform::WindowHandle running = platform::FindWindow(nullptr, u"Vorel Find");
  if (running) {
    platform::SetForegroundWindow(platform::WindowHandle{running.value | 1});
    return 0;
  }

  // The program's state, on the heap for its result tables, which start
  // empty; the program's directory, beside which option.dat and the manual
  // page lie.
  const auto state = std::make_unique<ProgramState>();
  state->programDir = FindProgramDir();

  // The main search dialog, with no owner, over the program's state; its
  // result is the exit code. The dialogs it opens, and theirs, load from the
  // module it was made from.
  return static_cast<int>(OpenDialog(instance, kMainSearchTemplates, platform::WindowHandle{}, MainDialogProcedure,
                                     platform::PointerParam(state.get())));
}
