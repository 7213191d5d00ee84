#include "search/run/search_run.h"

#include "core/edition.h"
#include "core/query_buffer.h"
#include "search/run/result_tables.h"
#include "search/run/row_texts.h"
#include "search/run/run_rows.h"
#include "core/type_list.h"

namespace {

constexpr char16_t kRoot[] = u"\\";

// The edition with its own message viewer shows a listed email's subject and
// sender from EmailViewRecord.
RowTexts ComposeListedEmailRow(EmailResult& entry, int32_t index) {
  const RowTexts texts = ComposeEmailRow(entry);
  KeepEmailViewTexts(entry, index);
  return texts;
}

RowTexts ComposeAllItemsFileRow(AllItemsFileResult& entry, int32_t) { return {entry.name.CStr(), entry.path.CStr()}; }

void RunAllItems(const char16_t* query, RowSink& sink) {
  allItemsFileResults.count = 0;
  searchState.allItemsQueryCopy.Assign(query);
  {
    QueryBuffer copy(query);
    SearchAllItemFiles(kRoot, copy.units);
  }
  const bool phone = HasPhone;
  if (phone) RunPhoneSearch(ItemKind::Sms, QueryBuffer(query).units);
  SearchTasks(QueryBuffer(query).units);
  SearchAppointments(QueryBuffer(query).units);
  SearchContacts(QueryBuffer(query).units);
  SearchEmail(QueryBuffer(query).units);
  if (phone) RunPhoneSearch(ItemKind::PhoneCall, QueryBuffer(query).units);

  sink.ClearRows();
  int32_t total = allItemsFileResults.count + taskResults.count + appointmentResults.count + contactResults.count +
                  emailResults.count;
  if (phone) total += PhoneResultCount(ItemKind::Sms) + PhoneResultCount(ItemKind::PhoneCall);
  sink.SetRowCountHint(total);

  allItemsRows.count = 0;
  MergeIntoAllItems(allItemsFileResults, ComposeAllItemsFileRow);
  if (phone) MergePhoneRowsIntoAllItems(ItemKind::Sms);
  MergeIntoAllItems(taskResults, [](auto& e, int32_t) { return ComposeTaskRow(e); });
  MergeIntoAllItems(appointmentResults, [](auto& e, int32_t) { return ComposeAppointmentRow(e); });
  MergeIntoAllItems(contactResults, [](auto& e, int32_t) { return ComposeContactRow(e); });
  MergeIntoAllItems(emailResults, ComposeListedEmailRow);
  if (phone) MergePhoneRowsIntoAllItems(ItemKind::PhoneCall);

  for (int32_t i = 0; i < allItemsRows.count; ++i)
    sink.AddResultRow(i, allItemsRows.entries[i].subjectText.CStr(), allItemsRows.entries[i].attributeText.CStr());
}

}  // namespace

void RunSearch(ItemKind kind, char16_t* query, RowSink& sink) {
  switch (kind) {
    case ItemKind::FileName:
      fileResults.count = 0;
      SearchFileNames(kRoot, query);
      ListTable(fileResults, sink, [](auto& e, int32_t) { return ComposeFileRow(e); });
      break;
    case ItemKind::Help:
      helpResults.count = 0;
      searchState.helpQueryCopy.Assign(query);
      SearchHelpPages(kRoot, query);
      ListTable(helpResults, sink, [](auto& e, int32_t) { return ComposeHelpRow(e); });
      break;
    case ItemKind::Note:
      noteResults.count = 0;
      SearchNotes(kRoot, query);
      ListTable(noteResults, sink, [](auto& e, int32_t) { return ComposeNoteRow(e); });
      break;
    case ItemKind::Tasks:
      SearchTasks(query);
      ListTable(taskResults, sink, [](auto& e, int32_t) { return ComposeTaskRow(e); });
      break;
    case ItemKind::Appointment:
      SearchAppointments(query);
      ListTable(appointmentResults, sink, [](auto& e, int32_t) { return ComposeAppointmentRow(e); });
      break;
    case ItemKind::Contact:
      SearchContacts(query);
      ListTable(contactResults, sink, [](auto& e, int32_t) { return ComposeContactRow(e); });
      break;
    case ItemKind::Email:
      SearchEmail(query);
      ListTable(emailResults, sink, ComposeListedEmailRow);
      break;
    case ItemKind::Sms:
    case ItemKind::PhoneCall:
      RunPhoneSearch(kind, query);
      ListPhoneRows(kind, sink);
      break;
    case ItemKind::AllItems:
      RunAllItems(query, sink);
      break;
  }
}
