#pragma once
// iCalendar files as appointments and tasks.

#include <string>
#include <string_view>

#include "host/import/pim_import.h"

namespace host {

// Reads the events (as appointments) and to-dos (as tasks) of `bytes`, with
// times in the device's zone `deviceZone`: `onItem` gets each with its key
// (its UID, or a key of its text), `onBad` each that cannot be taken. False
// when `bytes` hold no calendar.
bool ReadCalendarItems(std::string_view bytes, const std::string& deviceZone, const PimItemSink& onItem,
                       const SkippedItemSink& onBad, const ItemNoteSink& onNote = {});

}  // namespace host
