#include "shell/options_commands.h"

#include "core/edition.h"
#include "platform/ui/controls.h"
#include "resources/resource_ids.h"
#include "shell/dialog_frame.h"
#include "shell/screen_layout.h"

namespace {

// A dialog's frame and nothing more: the "Before"/"After" entries of its date
// list, when it has one, and the end by any of its soft keys or the Done
// button, with that command as its result.
template <const TemplateSet& Set, MenuBarKind Bar, uint16_t DateList = 0>
bool FrameOnlyProcedure(platform::WindowHandle dialog, uint32_t message, platform::WParam wParam,
                        platform::LParam /*lParam*/) {
  using namespace platform;
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, Bar);
      if constexpr (DateList != 0) {
        SendDlgItemMessage(dialog, DateList, kCbInsertString, 0, PointerParam(u"Before"));
        SendDlgItemMessage(dialog, DateList, kCbInsertString, 1, PointerParam(u"After"));
        SendDlgItemMessage(dialog, DateList, kCbSetCurSel, 0, 0);
      }
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, Set);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      if (command != kIdOk && command != kCommandDone && command != kCommandYes && command != kCommandNo)
        return false;
      SHSipPreference(dialog, kSipDown);
      EndDialog(dialog, command);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool OpenOptionsDialogOfCommand(platform::WindowHandle owner, uint16_t command) {
  switch (command) {
    case kCommandFileOption:
      OpenDialog(kFileOptionsTemplates, owner, FrameOnlyProcedure<kFileOptionsTemplates, MenuBarKind::Done>);
      return true;
    case kCommandTasksOption:
      OpenDialog(kTaskOptionsTemplates, owner, FrameOnlyProcedure<kTaskOptionsTemplates, MenuBarKind::Done>);
      return true;
    case kCommandAppointmentOption:
      OpenDialog(kAppointmentOptionsTemplates, owner,
                 FrameOnlyProcedure<kAppointmentOptionsTemplates, MenuBarKind::Done, kAppointmentDateDirection>);
      return true;
    case kCommandContactOption:
      OpenDialog(kContactOptionsTemplates, owner, FrameOnlyProcedure<kContactOptionsTemplates, MenuBarKind::Done>);
      return true;
    case kCommandEmailOption:
      OpenDialog(kEmailOptionsTemplates, owner,
                 FrameOnlyProcedure<kEmailOptionsTemplates, MenuBarKind::Done, kMailDateDirection>);
      return true;
    case kCommandDefaultOptions:
      OpenDialog(kResetTemplates, owner, FrameOnlyProcedure<kResetTemplates, MenuBarKind::Confirmation>);
      return true;
    default:
      break;
  }
  if constexpr (Edition::hasPhoneKinds) {
    if (command == kCommandSmsOption) {
      OpenDialog(kSmsOptionsTemplates, owner,
                 FrameOnlyProcedure<kSmsOptionsTemplates, MenuBarKind::Done, kSmsDateDirection>);
      return true;
    }
    if (command == kCommandPhoneCallOption) {
      OpenDialog(kCallOptionsTemplates, owner, FrameOnlyProcedure<kCallOptionsTemplates, MenuBarKind::Done>);
      return true;
    }
  }
  return false;
}
