// The one set of counters and faults of the messaging library and call log.

#include "host/store/messages/messaging_counters.h"

namespace host {

MessagingCounters& MessagingStoreCounters() {
  static MessagingCounters counters;
  return counters;
}

MessagingFaults& MessagingStoreFaults() {
  static MessagingFaults faults;
  return faults;
}

}  // namespace host
