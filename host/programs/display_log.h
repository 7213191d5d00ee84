#pragma once
// The device programs' record of the personal-information items they were
// asked to show (IContact::Display and its kin), in the order asked. Each
// display is also reported as a "display" event of the window system when
// one is current.

#include <cstdint>
#include <vector>

namespace host {

struct PimDisplayEvent {
  int32_t folderNumber = 0;  // 9, 10 or 13
  int32_t position = 0;      // 1-based position in the folder's collection
  friend bool operator==(const PimDisplayEvent&, const PimDisplayEvent&) = default;
};

// Called by the store when an item is displayed.
void RecordPimDisplay(const PimDisplayEvent& event);

// Every event recorded since the last clear.
const std::vector<PimDisplayEvent>& RecordedPimDisplays();
void ClearRecordedPimDisplays();

}  // namespace host
