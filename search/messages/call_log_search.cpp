#include "search/messages/call_log_search.h"

#include <cstdio>
#include <limits>

#include "core/matching.h"
#include "core/options.h"
#include "platform/call_log.h"
#include "platform/text_case.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"
#include "search/pim/phone_match.h"

using namespace platform;

namespace {

bool IsWanted(const SearchOptions& o, int32_t iom) {
  return (o.callMissed == 1 && iom == IOM_MISSED) || (o.callIncoming == 1 && iom == IOM_INCOMING) ||
         (o.callOutgoing == 1 && iom == IOM_OUTGOING);
}

// The name test (an entry without a name never matches it; the name is
// upper-cased as it is compared when Match Case is off), else the number
// test.
// Both read the stored texts where they are, with the query made ready once
// for the search: the name folded when Match Case is off, the number never.
struct CallQuery {
  CallQuery(const char16_t* query, bool matchCase) : name(query, !matchCase), number(query, false) {}
  StoredTextQuery name;
  StoredPhoneQuery number;
};

bool Matches(const CallLogEntry& entry, const CallQuery& query) {
  constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
  if (entry.pszName && query.name.FoundIn(entry.pszName.Stored(), kWhole)) return true;
  return entry.pszNumber && query.number.FoundIn(entry.pszNumber.Stored(), kWhole);
}

}  // namespace

void FormatCallWhen(const SystemTime& start, const SystemTime& end, FixedText<40>& when) {
  char text[80];
  const int length =
      std::snprintf(text, sizeof text, "%u/%u %u:%u:%u to %u/%u %u:%u:%u", start.month, start.day, start.hour,
                    start.minute, start.second, end.month, end.day, end.hour, end.minute, end.second);
  when.Clear();
  for (int i = 0; i < length && i < static_cast<int>(sizeof text) - 1; ++i) {
    const char16_t unit = static_cast<char16_t>(text[i]);
    when.Append(std::u16string_view(&unit, 1));
  }
}

void SearchCallLog(CallResults& results, const SearchOptions& options, bool matchCase, char16_t* query) {
  results.count = 0;
  if (query == nullptr) return;
  if (!matchCase) CharUpper(query);
  CallLog log;
  if (!Succeeded(PhoneOpenCallLog(log))) return;
  const CallQuery prepared(query, matchCase);
  for (uint32_t index = 0; !results.Full(); ++index) {
    uint32_t reached = 0;
    if (!Succeeded(PhoneSeekCallLog(log, CALLLOGSEEK_BEGINNING, index, reached))) break;
    CallLogEntry entry;
    entry.cbSize = kCallLogEntrySize;
    if (!Succeeded(PhoneGetCallLogEntry(log, entry))) break;

    // The row's texts are made only for an entry that is kept.
    if (Matches(entry, prepared) && IsWanted(options, entry.iom)) {
      CallResult& result = results.Next();
      result = CallResult{};
      FixedText<20> name;  // the name is kept as far as 19 units
      name.Assign(entry.pszName.View());
      result.name.Assign(name.View());
      result.nameType.Assign(entry.pszNameType.View());
      result.number.Assign(entry.pszNumber.View());
      const auto start = LocalCalendarTime(entry.ftStartTime);
      const auto end = LocalCalendarTime(entry.ftEndTime);
      if (start && end) FormatCallWhen(*start, *end, result.when);
      result.direction = entry.iom;
      result.start = entry.ftStartTime;
      result.end = entry.ftEndTime;
      results.Commit();
    }
  }  // the entry's texts are freed at the end of every turn
  PhoneCloseCallLog(log);
}
