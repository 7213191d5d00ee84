#include "search/run/item_kinds.h"

#include <type_traits>
#include <utility>

#include "platform/pim.h"
#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"
#include "search/run/result_tables.h"
#include "search/run/run_rows.h"

namespace {

constexpr char16_t kRoot[] = u"\\";

// `table` is the member of ResultTables that a kind's searcher fills.
template <auto table>
int32_t CountOf(const ResultTables& tables) {
  return (tables.*table).count;
}

template <auto table>
constexpr int32_t kCapacityOf =
    static_cast<int32_t>(std::remove_reference_t<decltype(std::declval<ResultTables&>().*table)>::capacity);

// `compose` takes the entry, or the entry and its index.
template <auto table, auto compose>
RowTexts ComposeAt(ResultTables& tables, int32_t index) {
  auto& entry = (tables.*table).entries[index];
  if constexpr (std::is_invocable_v<decltype(compose), decltype(entry), int32_t>)
    return compose(entry, index);
  else
    return compose(entry);
}

template <auto table>
const char16_t* PathAt(const ResultTables& tables, int32_t index) {
  return (tables.*table).entries[index].path.CStr();
}

template <auto table>
int32_t PositionAt(const ResultTables& tables, int32_t index) {
  return (tables.*table).entries[index].position;
}

template <auto table>
void FileFieldsAt(const ResultTables& tables, int32_t index, RowFieldSink& sink) {
  sink.DevicePath((tables.*table).entries[index].path.View());
}

template <auto table>
void PimFieldsAt(const ResultTables& tables, int32_t index, RowFieldSink& sink) {
  sink.Number("position", (tables.*table).entries[index].position);
}

void EmailFieldsAt(const ResultTables& tables, int32_t index, RowFieldSink& sink) {
  sink.Bytes("entryId", tables.emailResults.entries[index].entryId.Get().Span());
}

// A searcher that reads the options record and Match Case and fills `table`.
template <auto search, auto table>
void SearchWithOptions(const SearchRequest& request, char16_t* query) {
  search(request.tables.*table, request.options, request.matchCase, query);
}

// The file walks start from an empty table; Help and All Items keep the
// query as typed for their content tests before the walk folds it.
void SearchFileNameKind(const SearchRequest& request, char16_t* query) {
  request.tables.fileResults.count = 0;
  SearchFileNames(request.tables.fileResults, request.options, request.matchCase, kRoot, query);
}

void SearchHelpKind(const SearchRequest& request, char16_t* query) {
  request.tables.helpResults.count = 0;
  request.state.helpQueryCopy.Assign(query);
  SearchHelpPages(request.tables.helpResults, request.matchCase, kRoot, query, request.state.helpQueryCopy);
}

void SearchNoteKind(const SearchRequest& request, char16_t* query) {
  request.tables.noteResults.count = 0;
  SearchNotes(request.tables.noteResults, request.matchCase, kRoot, query);
}

void SearchAllItemsFiles(const SearchRequest& request, char16_t* query) {
  request.tables.allItemsFileResults.count = 0;
  request.state.allItemsQueryCopy.Assign(query);
  SearchAllItemFiles(request.tables.allItemsFileResults, request.matchCase, kRoot, query,
                     request.state.allItemsQueryCopy);
}

void SearchEmailKind(const SearchRequest& request, char16_t* query) {
  SearchEmail(request.tables.emailResults, request.tables.emailViewRecords, request.options, request.matchCase, query);
}

// Unlike ComposeFileRow this opens no file: the second text is the bare path, without type, time
// or size.
RowTexts ComposeAllItemsFileRow(AllItemsFileResult& entry) { return {entry.name.CStr(), entry.path.CStr()}; }

// The edition with its own message viewer shows a listed email's subject and
// sender from EmailViewRecord.
RowTexts ComposeListedEmailRow(ResultTables& tables, int32_t index) {
  EmailResult& entry = tables.emailResults.entries[index];
  const RowTexts texts = ComposeEmailRow(entry);
  KeepEmailViewTexts(tables.emailViewRecords, entry, index);
  return texts;
}

constexpr KindTable kFileNames{.search = SearchFileNameKind,
                               .count = CountOf<&ResultTables::fileResults>,
                               .compose = ComposeAt<&ResultTables::fileResults, ComposeFileRow>,
                               .opening = EntryOpening::FileExplorer,
                               .path = PathAt<&ResultTables::fileResults>,
                               .fields = FileFieldsAt<&ResultTables::fileResults>,
                               .capacity = kCapacityOf<&ResultTables::fileResults>};
constexpr KindTable kAllItemsFiles{.search = SearchAllItemsFiles,
                                   .count = CountOf<&ResultTables::allItemsFileResults>,
                                   .compose = ComposeAt<&ResultTables::allItemsFileResults, ComposeAllItemsFileRow>,
                                   .opening = EntryOpening::FileExplorer,
                                   .path = PathAt<&ResultTables::allItemsFileResults>,
                                   .capacity = kCapacityOf<&ResultTables::allItemsFileResults>};
constexpr KindTable kHelpPages{.search = SearchHelpKind,
                               .count = CountOf<&ResultTables::helpResults>,
                               .compose = ComposeAt<&ResultTables::helpResults, ComposeHelpRow>,
                               .opening = EntryOpening::Browser,
                               .path = PathAt<&ResultTables::helpResults>,
                               .fields = FileFieldsAt<&ResultTables::helpResults>,
                               .capacity = kCapacityOf<&ResultTables::helpResults>};
constexpr KindTable kNotes{.search = SearchNoteKind,
                           .count = CountOf<&ResultTables::noteResults>,
                           .compose = ComposeAt<&ResultTables::noteResults, ComposeNoteRow>,
                           .opening = EntryOpening::FileExplorer,
                           .path = PathAt<&ResultTables::noteResults>,
                           .fields = FileFieldsAt<&ResultTables::noteResults>,
                           .capacity = kCapacityOf<&ResultTables::noteResults>};
constexpr KindTable kTasks{.search = SearchWithOptions<SearchTasks, &ResultTables::taskResults>,
                           .count = CountOf<&ResultTables::taskResults>,
                           .compose = ComposeAt<&ResultTables::taskResults, ComposeTaskRow>,
                           .opening = EntryOpening::PimItem,
                           .position = PositionAt<&ResultTables::taskResults>,
                           .pimFolder = platform::kFolderTasks,
                           .fields = PimFieldsAt<&ResultTables::taskResults>,
                           .capacity = kCapacityOf<&ResultTables::taskResults>};
constexpr KindTable kAppointments{.search = SearchWithOptions<SearchAppointments, &ResultTables::appointmentResults>,
                                  .count = CountOf<&ResultTables::appointmentResults>,
                                  .compose = ComposeAt<&ResultTables::appointmentResults, ComposeAppointmentRow>,
                                  .opening = EntryOpening::PimItem,
                                  .position = PositionAt<&ResultTables::appointmentResults>,
                                  .pimFolder = platform::kFolderCalendar,
                                  .fields = PimFieldsAt<&ResultTables::appointmentResults>,
                                  .capacity = kCapacityOf<&ResultTables::appointmentResults>};
constexpr KindTable kContacts{.search = SearchWithOptions<SearchContacts, &ResultTables::contactResults>,
                              .count = CountOf<&ResultTables::contactResults>,
                              .compose = ComposeAt<&ResultTables::contactResults, ComposeContactRow>,
                              .opening = EntryOpening::PimItem,
                              .position = PositionAt<&ResultTables::contactResults>,
                              .pimFolder = platform::kFolderContacts,
                              .fields = PimFieldsAt<&ResultTables::contactResults>,
                              .capacity = kCapacityOf<&ResultTables::contactResults>};
constexpr KindTable kEmail{.search = SearchEmailKind,
                           .count = CountOf<&ResultTables::emailResults>,
                           .compose = ComposeListedEmailRow,
                           .opening = EntryOpening::Email,
                           .fields = EmailFieldsAt,
                           .capacity = kCapacityOf<&ResultTables::emailResults>};
// The phone kinds' searchers and tables come from the edition (run_rows.h).
constexpr KindTable kSms{.search = SearchSmsKind,
                         .count = SmsKindCount,
                         .compose = ComposeSmsKindRow,
                         .opening = EntryOpening::Sms,
                         .fields = SmsKindFields,
                         .capacity = kSmsResultCapacity};
constexpr KindTable kCalls{.search = SearchCallKind,
                           .count = CallKindCount,
                           .compose = ComposeCallKindRow,
                           .opening = EntryOpening::CallLog,
                           .fields = CallKindFields,
                           .capacity = kCallResultCapacity};
// Unlike a Phone Call row, a call row of All Items does not show the call log first.
constexpr KindTable kAllItemsCalls{.search = SearchCallKind,
                                   .count = CallKindCount,
                                   .compose = ComposeCallKindRow,
                                   .opening = EntryOpening::CallLogAsItIs,
                                   .capacity = kCallResultCapacity};

constexpr ItemKindRow kRows[] = {
    {ItemKind::FileName, u"File Name", false, kFileNames, &kAllItemsFiles, {u"File Option", kCommandFileOption, true}},
    {ItemKind::Sms, u"SMS", true, kSms, &kSms, {u"SMS Option", kCommandSmsOption, false}},
    {ItemKind::Tasks, u"Tasks", false, kTasks, &kTasks, {u"Tasks Option", kCommandTasksOption, true}},
    {ItemKind::Appointment,
     u"Appointment",
     false,
     kAppointments,
     &kAppointments,
     {u"Appointment Option", kCommandAppointmentOption, true}},
    {ItemKind::Contact, u"Contact", false, kContacts, &kContacts, {u"Contact Option", kCommandContactOption, true}},
    {ItemKind::Help, u"Help", false, kHelpPages, nullptr, kGreyedOptions},
    {ItemKind::Email, u"Email", false, kEmail, &kEmail, {u"Email Option", kCommandEmailOption, true}},
    {ItemKind::Note, u"Note", false, kNotes, nullptr, kGreyedOptions},
    {ItemKind::PhoneCall,
     u"Phone Call",
     true,
     kCalls,
     &kAllItemsCalls,
     {u"Phone Call Option", kCommandPhoneCallOption, false}},
};

}  // namespace

// The span refers to the constant array, so it stays valid for the life of the process.
std::span<const ItemKindRow> ItemKindRows() { return kRows; }

const ItemKindRow* ItemKindRowOf(ItemKind kind) {
  for (const ItemKindRow& row : kRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

// A kind without a row gets the All Items name, so a new kind that is missing from kRows would be
// shown as All Items.
std::u16string_view ItemKindName(ItemKind kind) {
  const ItemKindRow* row = ItemKindRowOf(kind);
  return row ? row->name : kAllItemsName;
}

// File Name, Help and Note have a path in their own table and give false; Tasks has none and gives
// true. All Items has no row and gives true, and the null test must come first because the second
// half reads the row.
bool SearchesTheStores(ItemKind kind) {
  const ItemKindRow* row = ItemKindRowOf(kind);
  return row == nullptr || row->own.path == nullptr;
}

bool IsInAllItems(const ItemKindRow& row, bool hasPhone) {
  return row.inAllItems != nullptr && (!row.needsPhone || hasPhone);
}
