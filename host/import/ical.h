#pragma once
// iCalendar files as appointments and tasks.

#include <functional>
#include <string>
#include <string_view>

#include "host/import/import_session.h"

namespace host {

// Reads the events (as appointments) and to-dos (as tasks) of `bytes`, with
// times in the device's zone `deviceZone`: `onItem` gets each with its key
// (its UID, or a key of its text), `onBad` each that cannot be taken. False
// when `bytes` hold no calendar.
bool ReadCalendarItems(std::string_view bytes, const std::string& deviceZone,
                       const std::function<void(const PimItem&, const std::string& key)>& onItem,
                       const std::function<void(const std::string& item, const std::string& why)>& onBad);

}  // namespace host
