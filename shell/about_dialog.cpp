#include "shell/about_dialog.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"

bool AboutProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                    platform::LParam /*lParam*/) {
  using namespace platform;
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, MenuBarKind::Done);
      return true;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      if (command != kIdOk && command != kCommandDone) return false;
      SHSipPreference(dialog, kSipDown);
      // The closing command becomes the dialog's result; ShowAbout makes no use of it.
      EndDialog(dialog, command);
      return true;
    }
    case kWmSize:
      RelayoutForScreen(dialog, kAboutTemplates);
      // False after the relayout leaves the message to the default dialog handling as well.
      return false;
    default:
      return false;
  }
}

void ShowAbout(platform::WindowHandle owner) {
  platform::SHSipPreference(owner, platform::kSipDown);
  OpenDialog(kAboutTemplates, owner, AboutProcedure);
}
