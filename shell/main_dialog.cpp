// The main search dialog, for now its frame only: full screen with the main
// menu bar, relaid out at every size change, closed by its title-bar button
// or the close message. Its menu commands open the dialogs of their
// TemplateSets (shell/options_commands.h).

#include "shell/main_dialog.h"

#include "core/edition.h"
#include "platform/ui/controls.h"
#include "resources/resource_ids.h"
#include "shell/dialog_frame.h"
#include "shell/options_commands.h"
#include "shell/screen_layout.h"


bool MainDialogProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                         platform::LParam /*lParam*/) {
  using namespace platform;
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, MenuBarKind::Main);
      SetForegroundWindow(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kMainSearchTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      if (command == kIdOk) {
        EndDialog(dialog, 1);
        SendMessage(dialog, kWmClose, 0, 0);
        return true;
      }
      return OpenOptionsDialogOfCommand(dialog, command);
    }
    case kWmClose:
      PostQuitMessage(0);
      return true;
    default:
      return false;
  }
}
