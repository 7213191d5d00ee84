#pragma once
// The SMS search (the edition with phone kinds only): text messages of the
// store called "SMS" whose sender name or number, or (when chosen) whose
// text, hold the query, optionally only those delivered before or after a
// chosen day.

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"
#include "search/messages/store_walk.h"

struct SmsResult {
  FixedText<100> senderName;  // as read, at most 39 units
  FixedText<30> phone;        // the sender's address reduced to "+", "-" and digits, at most 19 units
  FixedText<45> delivered;    // FormatDateTime of the local delivery time; empty without one
  FixedText<101> label;       // composed by the search run
  MessageEntryId entryId;     // kept until the next SMS search refills the table
};

inline constexpr int32_t kSmsResultCapacity = 200;

using SmsResults = ResultTable<SmsResult, kSmsResultCapacity>;

// Fills `results`. `query` is the searcher's own buffer of 30 units holding
// 1 to 29; with Match Case off it is folded to upper case in place. The
// entry ids of the previous SMS search are freed first.
void SearchSms(SmsResults& results, const SearchOptions& options, bool matchCase, char16_t* query);

// Keeps, in order, the "+", "-" and digits of `address`, at most 19 of them.
void ReducePhone(std::u16string_view address, FixedText<30>& phone);
