#pragma once
// vCard files as contacts.

#include <string>
#include <string_view>

#include "host/import/pim_import.h"

namespace host {

// Reads the cards of `bytes` as contacts: `onContact` gets each with its
// key (its UID, or a key of its text when it has none), `onBad` each card
// that cannot be taken ("card 3 (line 17)", why), `onNote` each property of
// a kept card that the contact cannot hold, before the card itself. False
// when `bytes` hold no card at all.
bool ReadContacts(std::string_view bytes, const PimItemSink& onContact, const SkippedItemSink& onBad,
                  const ItemNoteSink& onNote = {});

}  // namespace host
