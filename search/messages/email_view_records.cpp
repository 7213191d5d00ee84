// The viewer's records of the listed emails: only the edition with its own
// message viewer compiles this file.

#include "search/messages/email_search.h"

static_assert(Edition::hasMessageViewer, "only the edition with its own message viewer keeps EmailViewRecord");

EmailViewRecord emailViewRecords[kEmailResultCapacity];
