#pragma once
// The inventory of result tables, in one record: every searcher's table, the
// viewer's records of the listed emails, and the rows of an All Items run.
// The program's state holds one for the life of the process (a command-line
// search, a test or a fuzz target makes its own, on the heap: it is large).
// It is made empty; a run resets only the counts of the tables it fills.

#include <cstdint>
#include <type_traits>

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"
#include "search/files/file_name_search.h"
#include "search/files/help_note_search.h"
#include "search/messages/call_log_search.h"
#include "search/messages/email_search.h"
#include "search/messages/sms_search.h"
#include "search/pim/appointment_search.h"
#include "search/pim/contact_search.h"
#include "search/pim/task_search.h"

// One row of an All Items result, in the order shown.
struct AllItemsRow {
  FixedText<80> subjectText;     // the "Subject" column
  FixedText<260> attributeText;  // the "Attribute" column; a file's full path for a file row
};

using AllItemsRows = ResultTable<AllItemsRow, 300>;

// A table of a phone kind, which the edition without phone kinds does not have.
template <typename Table>
struct NoPhoneKindTable {};
template <typename Table>
using PhoneKindTable = std::conditional_t<Edition::hasPhoneKinds, Table, NoPhoneKindTable<Table>>;

struct ResultTables {
  FileResults fileResults;
  HelpResults helpResults;
  NoteResults noteResults;
  AllItemsFileResults allItemsFileResults;
  TaskResults taskResults;
  ContactResults contactResults;
  AppointmentResults appointmentResults;
  EmailResults emailResults;
  [[no_unique_address]] EmailViewRecords emailViewRecords;  // the edition with its own viewer only
  [[no_unique_address]] PhoneKindTable<SmsResults> smsResults;
  [[no_unique_address]] PhoneKindTable<CallResults> callResults;
  AllItemsRows allItemsRows;
};
