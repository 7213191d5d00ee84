#include "shell/user_manual.h"

#include "base/text.h"
#include "dialogs/start_program.h"
#include "platform/ui/shell.h"

void OpenUserManual(platform::WindowHandle owner, std::u16string_view programDir) {
  platform::SHSipPreference(owner, platform::kSipDown);
  // Whether the page is there is the browser's business.
  FixedText<300> path;
  path.Assign(programDir);
  path.Append(kUserManualName);
  StartDeviceProgram(owner, kBrowser, path.CStr());
}
