#include "shell/user_manual.h"

#include "core/program_dir.h"
#include "platform/ui/shell.h"
#include "dialogs/start_program.h"

void OpenUserManual(platform::WindowHandle owner) {
  platform::SHSipPreference(owner, platform::kSipDown);
  // Whether the page is there is the browser's business.
  FixedText<300> path;
  path.Assign(ProgramDir.View());
  path.Append(kUserManualName);
  StartDeviceProgram(owner, kBrowser, path.CStr());
}
