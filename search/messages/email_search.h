#pragma once
// The email search: messages of every store but "SMS" whose sender,
// recipients, subject or content hold the query, optionally only those
// delivered before or after a chosen day.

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

// What the legacy viewer needs to find a listed message again; entry k
// belongs to emailResults entry k. Only the edition with its own viewer has
// it.
struct EmailViewRecord {
  FixedText<80> subject;    // copied from the result by the search run
  FixedText<80> sender;     // copied from the result by the search run
  FixedText<50> delivered;  // FormatDateTime of the local delivery time; empty for an unsent message
  int32_t folder = 0;       // the FolderKind of the folder that held the message
};

inline constexpr int32_t kEmailResultCapacity = 200;

extern ResultTable<EmailResult, kEmailResultCapacity> emailResults;
extern EmailViewRecord emailViewRecords[kEmailResultCapacity];  // defined in the edition with the viewer only

// Fills emailResults (and, with the viewer, the delivered texts and folders
// of emailViewRecords). `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off it is folded to upper case in place.
// The entry ids of the previous email search are freed first.
void SearchEmail(const SearchOptions& options, bool matchCase, char16_t* query);

// With the viewer: copies the result's subject and sender into the
// EmailViewRecord of the same index, as the search run lists it. Nothing in
// the other edition.
void KeepEmailViewTexts(const EmailResult& entry, int32_t index);
