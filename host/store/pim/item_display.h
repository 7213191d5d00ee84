#pragma once
// An item of the store asked to show itself (IContact::Display and its
// kin). Showing it is the device programs' work, which the store knows
// nothing of: it passes each display to the handler those programs set, and
// with none set a display goes nowhere.

#include <cstdint>

namespace host {

struct PimDisplayEvent {
  int32_t folderNumber = 0;  // 9, 10 or 13
  int32_t position = 0;      // 1-based position in the folder's collection
  friend bool operator==(const PimDisplayEvent&, const PimDisplayEvent&) = default;
};

using PimDisplayHandler = void (*)(const PimDisplayEvent& event);

// Sets the handler of every later display (nullptr: none); the one it
// replaces.
PimDisplayHandler SetPimDisplayHandler(PimDisplayHandler handler);

// Called by the store when an item is displayed.
void RaisePimDisplay(const PimDisplayEvent& event);

}  // namespace host
