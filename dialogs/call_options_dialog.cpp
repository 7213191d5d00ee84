/*
 * Edits the three call directions of searchOptions through one table, which serves both to fill
 * the check boxes and to read them back. Done closes the dialog only when at least one direction
 * is on.
 */
#include "dialogs/call_options_dialog.h"

#include "core/options.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/screen_layout.h"

using namespace platform;

namespace {

// Pairs a check box with a record field through a member pointer. The fields named in the table
// exist only in SearchOptionsFinder, so this code cannot compile against the legacy record.
struct DirectionBox {
  uint16_t id;
  int32_t SearchOptions::*field;
};
constexpr DirectionBox kDirectionBoxes[] = {
    {kCallMissed, &SearchOptions::callMissed},
    {kCallIncoming, &SearchOptions::callIncoming},
    {kCallOutgoing, &SearchOptions::callOutgoing},
};

// True when the dialog closed. A refusal leaves the three zeros stored.
bool AcceptCallOptions(WindowHandle dialog, uint16_t command) {
  bool anyDirection = false;
  for (const auto& box : kDirectionBoxes) {
    searchOptions.*box.field = CheckState(dialog, box.id);
    // Runs after the store, so all three boxes are saved even once one is found on.
    anyDirection = anyDirection || searchOptions.*box.field != 0;
  }
  if (!anyDirection) {
    ShowInvalidChoice(dialog, kMbIconExclamation);
    return false;
  }
  CloseWithCommand(dialog, command);
  return true;
}

}  // namespace

bool CallOptionsProcedure(WindowHandle dialog, uint32_t message, WParam wParam, LParam /*lParam*/) {
  switch (message) {
    case kWmInitDialog:
      InitDialogFrame(dialog);
      CreateMenuBar(dialog, MenuBarKind::Done);
      for (const auto& box : kDirectionBoxes) SetCheckFromFlag(dialog, box.id, searchOptions.*box.field);
      return true;
    case kWmSize:
      RelayoutForScreen(dialog, kCallOptionsTemplates);
      return false;
    case kWmCommand: {
      const uint16_t command = LowWord(wParam);
      // Boxes are read only for a Done command; a refused one returns false like any other
      // command.
      return IsDoneCommand(command) && AcceptCallOptions(dialog, command);
    }
    default:
      return false;
  }
}
