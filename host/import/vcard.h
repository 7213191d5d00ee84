#pragma once
// vCard files as contacts.

#include <functional>
#include <string>
#include <string_view>

#include "host/import/import_session.h"

namespace host {

// Reads the cards of `bytes` as contacts: `onContact` gets each with its
// key (its UID, or a key of its text when it has none), `onBad` each card
// that cannot be taken ("card 3 (line 17)", why). False when `bytes` hold no
// card at all.
bool ReadContacts(std::string_view bytes, const std::function<void(const PimItem&, const std::string& key)>& onContact,
                  const std::function<void(const std::string& item, const std::string& why)>& onBad);

}  // namespace host
