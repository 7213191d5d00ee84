#include "shell/options_entry.h"

#include "platform/ui/menus.h"
#include "platform/ui/shell.h"
#include "resources/resource_ids.h"

namespace {

constexpr OptionsEntry kGreyedOptions{u"Options", kCommandOptions, false};

constexpr OptionsEntry kEntries[] = {
    kGreyedOptions,
    {u"File Option", kCommandFileOption, true},
    {u"SMS Option", kCommandSmsOption, false},
    {u"Tasks Option", kCommandTasksOption, true},
    {u"Appointment Option", kCommandAppointmentOption, true},
    {u"Contact Option", kCommandContactOption, true},
    {u"Phone Call Option", kCommandPhoneCallOption, false},
    {u"Email Option", kCommandEmailOption, true},
};

}  // namespace

const OptionsEntry& OptionsEntryOfKind(ItemKind kind) {
  switch (kind) {
    case ItemKind::FileName: return kEntries[1];
    case ItemKind::Sms: return kEntries[2];
    case ItemKind::Tasks: return kEntries[3];
    case ItemKind::Appointment: return kEntries[4];
    case ItemKind::Contact: return kEntries[5];
    case ItemKind::PhoneCall: return kEntries[6];
    case ItemKind::Email: return kEntries[7];
    case ItemKind::AllItems:
    case ItemKind::Help:
    case ItemKind::Note: break;
  }
  return kEntries[0];
}

const OptionsEntry* OptionsEntryOfCommand(uint16_t command) {
  for (const auto& entry : kEntries)
    if (entry.command == command) return &entry;
  return nullptr;
}

uint16_t PutOptionsEntry(platform::WindowHandle menuBar, uint16_t currentCommand, const OptionsEntry& entry) {
  using namespace platform;
  const MenuHandle popup{static_cast<uintptr_t>(SendMessage(menuBar, kShcmbmGetSubMenu, 0, kCommandMenuKey))};
  RemoveMenu(popup, currentCommand, kMfByCommand);
  InsertMenu(popup, 0, kMfByPosition | kMfString, entry.command, entry.text);
  if (entry.command == kCommandOptions) EnableMenuItem(popup, kCommandOptions, kMfByCommand | kMfGrayed);
  return entry.command;
}
