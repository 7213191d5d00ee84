/*
 * Maps a menu command to the dialog it opens and runs that dialog over the caller's options. The
 * reset is handled apart, because its procedure also needs the program's directory; the other
 * commands are looked up in tables of command, templates and procedure. Each dialog gets a pointer
 * to the options as its creation parameter, so it works on the caller's record and not on a copy.
 */
#include "shell/options_commands.h"

#include <span>

#include "core/edition.h"
#include "dialogs/appointment_options_dialog.h"
#include "dialogs/call_options_dialog.h"
#include "dialogs/contact_options_dialog.h"
#include "dialogs/email_options_dialog.h"
#include "dialogs/file_options_dialog.h"
#include "dialogs/reset_dialog.h"
#include "dialogs/screen_layout.h"
#include "dialogs/sms_options_dialog.h"
#include "dialogs/task_options_dialog.h"
#include "resources/resource_ids.h"

namespace {

struct OptionsDialog {
  uint16_t command;
  const TemplateSet* templates;
  platform::DialogProcedure procedure;
};

constexpr OptionsDialog kDialogs[] = {
    {kCommandFileOption, &kFileOptionsTemplates, FileOptionsProcedure},
    {kCommandTasksOption, &kTaskOptionsTemplates, TaskOptionsProcedure},
    {kCommandAppointmentOption, &kAppointmentOptionsTemplates, AppointmentOptionsProcedure},
    {kCommandContactOption, &kContactOptionsTemplates, ContactOptionsProcedure},
    {kCommandEmailOption, &kEmailOptionsTemplates, EmailOptionsProcedure},
};

bool OpenDialogOfCommand(std::span<const OptionsDialog> dialogs, SearchOptions& options, platform::WindowHandle owner,
                         uint16_t command) {
  for (const auto& dialog : dialogs) {
    if (dialog.command != command) continue;
    OpenDialog(*dialog.templates, owner, dialog.procedure, platform::PointerParam(&options));
    return true;
  }
  return false;
}

}  // namespace

bool OpenOptionsDialogOfCommand(SearchOptions& options, std::u16string_view programDir, platform::WindowHandle owner,
                                uint16_t command) {
  if (command == kCommandDefaultOptions) {
    // A local is enough here: OpenDialog returns only after the dialog has closed, so the pointer
    // passed to it stays valid throughout.
    ResetTarget target{options, programDir};
    OpenDialog(kResetTemplates, owner, ResetOptionsProcedure, platform::PointerParam(&target));
    return true;
  }
  if (OpenDialogOfCommand(kDialogs, options, owner, command)) return true;
  // In the other edition this branch is discarded, so the two procedures named in it need no
  // definition there. Moving the rows into kDialogs would make that edition need them as well.
  if constexpr (Edition::hasPhoneKinds) {
    // Only the edition with phone kinds has these two.
    static constexpr OptionsDialog kPhoneDialogs[] = {
        {kCommandSmsOption, &kSmsOptionsTemplates, SmsOptionsProcedure},
        {kCommandPhoneCallOption, &kCallOptionsTemplates, CallOptionsProcedure},
    };
    return OpenDialogOfCommand(kPhoneDialogs, options, owner, command);
  }
  return false;
}
