/*
 * Prepares the shell structures that give a dialog its full-screen frame and soft keys, and passes
 * size changes on to the relayout code.
 */
#include "dialogs/dialog_frame.h"

#include "dialogs/relayout_dialog.h"
#include "resources/resource_ids.h"

void InitDialogFrame(platform::WindowHandle dialog, uint32_t flags) {
  platform::ShInitDialogInfo info;
  info.mask = platform::kShidimFlags;
  info.dialog = dialog;
  info.flags = flags;
  platform::SHInitDialog(info);
}

platform::WindowHandle CreateMenuBar(platform::WindowHandle dialog, MenuBarKind kind) {
  platform::ShMenuBarInfo info;
  info.size = platform::kShMenuBarInfoSize;
  info.owner = dialog;
  // The menu resources are looked up in the module the dialog belongs to.
  info.resourceInstance = platform::GetDialogModule(dialog);
  switch (kind) {
    case MenuBarKind::Main:
      info.flags = 0;
      info.resourceId = kMenuBarMain;
      break;
    case MenuBarKind::Confirmation:
      // With this flag the resource id names a plain menu; without it, as for Main, it names a
      // menu-bar resource.
      info.flags = platform::kShcmbfHMenu;
      info.resourceId = kMenuConfirm;
      break;
    case MenuBarKind::Done:
      info.flags = platform::kShcmbfHMenu;
      info.resourceId = kMenuDone;
      break;
  }
  if (!platform::SHCreateMenuBar(info)) return {};
  return info.menuBar;
}

void RelayoutForScreen(platform::WindowHandle dialog, const TemplateSet& set) {
  RelayoutDialog(platform::GetDialogModule(dialog), dialog, TemplateForScreen(set));
}
