#pragma once
// What the host's messaging library and call log have handed out and not yet
// taken back, how often messages and stores were opened and how many bytes
// streams gave, and faults a test can switch on, so that tests can see every
// release on every way out and what a search really read. The records are
// reached and counted as host/store/common/store_counters.h does for every store.

#include <cstdint>

#include "host/store/common/store_counters.h"

namespace host {

struct MessagingCounters {
  int libraryStarts = 0;  // library starts not yet stopped
  int sessions = 0;       // session objects not released
  int loggedOn = 0;       // logons without their logoff
  int tables = 0;         // tables not released
  int rowSets = 0;        // row sets not freed
  int valueArrays = 0;    // value arrays not freed
  int stores = 0;         // stores not released
  int folders = 0;        // folders not released
  int messages = 0;       // messages not released
  int attachments = 0;    // attachments not released
  int streams = 0;        // streams not released
  int callLogs = 0;       // call logs not closed
  int callTexts = 0;      // entry texts not freed

  int64_t logons = 0;        // successful logons
  int64_t storeOpens = 0;    // successful OpenMsgStore calls
  int64_t messageOpens = 0;  // successful message opens
  int64_t contentsRows = 0;  // rows handed out by folders' contents tables
  int64_t streamBytes = 0;   // bytes handed out by Stream::Read
  int64_t largestRead = 0;   // the most bytes one stream gave in all
  int64_t callReads = 0;     // successful PhoneGetCallLogEntry calls

  // Everything handed out has been taken back; `keptBuffers` value arrays or
  // row sets may still be held (by result tables).
  bool AllReleased(int keptBuffers = 0) const {
    return libraryStarts == 0 && sessions == 0 && loggedOn == 0 && tables == 0 &&
           rowSets + valueArrays == keptBuffers && stores == 0 && folders == 0 && messages == 0 && attachments == 0 &&
           streams == 0 && callLogs == 0 && callTexts == 0;
  }
};

MessagingCounters& MessagingStoreCounters();

// Counts one live object of the messaging library or call log in `Field`.
template <int MessagingCounters::*Field>
using MessagingLiveCount = LiveCount<MessagingCounters, MessagingStoreCounters, Field>;

// Operations that fail while set (all clear by default).
struct MessagingFaults {
  bool logon = false;            // every MapiSession::LogonEx
  int logonsBeforeFailure = -1;  // when >= 0: that many logons succeed, every later one fails
  bool storesTable = false;      // MapiSession::GetMsgStoresTable
  bool contentsTable = false;    // MapiFolder::GetContentsTable
  bool messageGetProps = false;  // GetProps of a message (HrGetOneProp still answers)
  bool contentsTexts = false;    // the text columns of a folder's contents table come as missing
};

MessagingFaults& MessagingStoreFaults();

}  // namespace host
