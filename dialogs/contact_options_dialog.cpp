/*
 * Copies contact flags from the global searchOptions record to check boxes when the dialog opens,
 * and back when a Done command arrives. Both directions walk one table of box and field pairs, so
 * they cannot disagree about which box belongs to which flag. The procedure only routes messages;
 * the work sits in the two helpers above it.
 */
#include "dialogs/contact_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

// A member pointer names a field without an object, so one row serves both reading and writing
// through searchOptions.*field.
struct GroupBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
// In the order they are stored.
constexpr GroupBox kGroupBoxes[] = {
    {kContactPersonal, &SearchOptions::contactPersonal},   {kContactHome, &SearchOptions::contactHome},
    {kContactWork, &SearchOptions::contactWork},           {kContactEmailWeb, &SearchOptions::contactEmailWeb},
    {kContactNotes, &SearchOptions::contactNotes},         {kContactCategories, &SearchOptions::contactCategories},
};

void CreateContactOptions(WindowHandle dialog) {
  InitDialogFrame(dialog);
  CreateMenuBar(dialog, MenuBarKind::Done);
  for (const auto& box : kGroupBoxes) SetCheckFromFlag(dialog, box.id, searchOptions.*box.field);
}

// True when the dialog closed. A refusal leaves the six zeros stored.
bool AcceptContactOptions(WindowHandle dialog, uint16_t command) {
  bool anyGroup = false;
  for (const auto& box : kGroupBoxes) {
    // Each box is read and stored on every pass; only the test below stops looking after the first
    // tick.
    searchOptions.*box.field = CheckState(dialog, box.id);
    anyGroup = anyGroup || searchOptions.*box.field != 0;
  }
  if (!anyGroup) {
    ShowInvalidChoice(dialog, kMbIconInformation);
    return false;
  }
  CloseWithCommand(dialog, command);
  return true;
}

}  // namespace

bool ContactOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      CreateContactOptions(dialog);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kContactOptionsTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      // The storing helper runs only for a Done command. Its refusal also returns false, so that
      // command is reported as not handled.
      return IsDoneCommand(command) && AcceptContactOptions(dialog, command);
    }
    default:
      return false;
  }
}
