#pragma once
// What the host's personal-information store has handed out and not yet
// taken back, how often an item was asked for, and faults a test can switch
// on, so that tests can see every release on every way out. The records are
// reached and counted as host/store/common/store_counters.h does for every store.

#include <cstdint>

#include "host/store/common/store_counters.h"

namespace host {

struct PimCounters {
  int comStarts = 0;        // component library starts not yet stopped
  int apps = 0;             // application objects not released
  int loggedOn = 0;         // logons without their logoff
  int folders = 0;          // folders not released
  int collections = 0;      // item collections not released
  int items = 0;            // items not released
  int strings = 0;          // strings not freed
  int64_t itemFetches = 0;  // calls of PimItems::Item, successful or not

  // Everything handed out has been taken back.
  bool AllReleased() const {
    return comStarts == 0 && apps == 0 && loggedOn == 0 && folders == 0 && collections == 0 && items == 0 &&
           strings == 0;
  }
};

PimCounters& PimStoreCounters();

// Counts one live object of the store in `Field`.
template <int PimCounters::*Field>
using PimLiveCount = LiveCount<PimCounters, PimStoreCounters, Field>;

// Store operations that fail while set (all clear by default).
struct PimFaults {
  bool defaultFolder = false;  // PimApp::GetDefaultFolder
  bool items = false;          // PimFolder::GetItems
  bool count = false;          // PimItems::GetCount
};

PimFaults& PimStoreFaults();

}  // namespace host
