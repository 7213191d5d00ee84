// The one set of counters and faults of the messaging library and call log.

#include "host/store/messages/messaging_counters.h"

namespace host {

MessagingCounters& MessagingStoreCounters() { return ProcessWide<MessagingCounters>(); }

MessagingFaults& MessagingStoreFaults() { return ProcessWide<MessagingFaults>(); }

}  // namespace host
