/*
 * Turns a position in the list of item types into its ItemKind, with HasPhone choosing which of
 * two lists counts.
 */
#include "core/type_list.h"

bool HasPhone = false;

std::span<const TypeListEntry> TypeListWithPhone() {
  // Static storage keeps the entries alive after the return, since the span only points at them.
  static constexpr TypeListEntry list[] = {
      {u"All Items", ItemKind::AllItems}, {u"File Name", ItemKind::FileName}, {u"SMS", ItemKind::Sms},
      {u"Tasks", ItemKind::Tasks},        {u"Appointment", ItemKind::Appointment},
      {u"Contact", ItemKind::Contact},    {u"Help", ItemKind::Help},
      {u"Email", ItemKind::Email},        {u"Note", ItemKind::Note},
      {u"Phone Call", ItemKind::PhoneCall},
  };
  return list;
}

std::span<const TypeListEntry> TypeListWithoutPhone() {
  static constexpr TypeListEntry list[] = {
      {u"All Items", ItemKind::AllItems}, {u"File Name", ItemKind::FileName}, {u"Tasks", ItemKind::Tasks},
      {u"Appointment", ItemKind::Appointment}, {u"Contact", ItemKind::Contact}, {u"Help", ItemKind::Help},
      {u"Email", ItemKind::Email},         {u"Note", ItemKind::Note},
  };
  return list;
}

std::span<const TypeListEntry> TypeList() { return HasPhone ? TypeListWithPhone() : TypeListWithoutPhone(); }

// The same position can mean different kinds: 2 is Sms with a phone and Tasks without. HasPhone
// must therefore not change between showing the list and asking here.
std::optional<ItemKind> KindAtPosition(int position) {
  const auto list = TypeList();
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(position)].kind;
}
