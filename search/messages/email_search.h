#pragma once
// The email search: messages of every store but "SMS" whose sender,
// recipients, subject or content hold the query, optionally only those
// delivered before or after a chosen day.

#include <array>
#include <cstdint>
#include <type_traits>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"
#include "platform/messaging.h"
#include "search/messages/store_walk.h"

// What the edition with its own viewer keeps of the message it shows; the
// other edition keeps nothing there.
struct NoViewedMessage {};
using ViewedMessage = std::conditional_t<Edition::hasMessageViewer, platform::MapiMessage, NoViewedMessage>;

struct EmailResult {
  FixedText<80> subject;                        // as read, cut
  FixedText<80> sender;                         // the sender's address as read, cut
  FixedText<100> label;                         // composed by the search run
  MessageEntryId entryId;                       // kept until the next email search refills the table
  [[no_unique_address]] ViewedMessage message;  // set by the viewer only, while it shows this message
};

// What the legacy viewer needs to find a listed message again; record k
// belongs to entry k of the email table.
struct EmailViewRecord {
  FixedText<80> subject;    // copied from the result by the search run
  FixedText<80> sender;     // copied from the result by the search run
  FixedText<50> delivered;  // FormatDateTime of the local delivery time; empty for an unsent message
  int32_t folder = 0;       // the FolderKind of the folder that held the message
};

inline constexpr int32_t kEmailResultCapacity = 200;

using EmailResults = ResultTable<EmailResult, kEmailResultCapacity>;
// One record a listed email in the edition with its own viewer; none in the other.
using EmailViewRecords = std::array<EmailViewRecord, Edition::hasMessageViewer ? kEmailResultCapacity : 0>;

// Fills `results` (and, with the viewer, the delivered texts and folders
// of `viewRecords`). `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off it is folded to upper case in place.
// The entry ids of the previous email search are freed first.
void SearchEmail(EmailResults& results, EmailViewRecords& viewRecords, const SearchOptions& options, bool matchCase,
                 char16_t* query);

// With the viewer: copies the result's subject and sender into the record
// of `viewRecords` of the same index, as the search run lists it. Nothing in
// the other edition.
void KeepEmailViewTexts(EmailViewRecords& viewRecords, const EmailResult& entry, int32_t index);
