#pragma once
// What the main search dialog keeps for the life of the process: its menu
// bar, the options command at the top of the "Menu" popup, the chosen kind,
// the Find text as last seen and whether the device has a phone.

#include <cstdint>

#include "base/text.h"
#include "platform/ui/window.h"
#include "resources/resource_ids.h"

struct MainDialogState {
  platform::WindowHandle menuBar;                    // "Go" and the "Menu" popup are reached through it
  uint16_t currentOptionsCommand = kCommandOptions;  // the entry now at the top of the "Menu" popup
  int currentKind = 0;                               // the chosen position of the Type list
  FixedText<50> lastFindText;                        // compared to tell a real change of the Find text
  bool hasPhone = false;  // decided when the dialog is created; the Type list and All Items follow it
};
