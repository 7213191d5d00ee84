#pragma once
// The device programs' record of the personal-information items they were
// asked to show (IContact::Display and its kin), in the order asked. Each
// display is also reported as a "display" event of the window system when
// one is current.
//
// The store raises the displays (host/store/pim/item_display.h); they reach
// this record while a PimDisplayLog lives.

#include <vector>

#include "host/store/pim/item_display.h"

namespace host {

// Connects the store's item displays to this record for the object's life,
// then puts back the handler before it.
class PimDisplayLog {
 public:
  PimDisplayLog();
  ~PimDisplayLog();
  PimDisplayLog(const PimDisplayLog&) = delete;
  PimDisplayLog& operator=(const PimDisplayLog&) = delete;

 private:
  PimDisplayHandler previous_ = nullptr;
};

// Every event recorded since the last clear.
const std::vector<PimDisplayEvent>& RecordedPimDisplays();
void ClearRecordedPimDisplays();

}  // namespace host
