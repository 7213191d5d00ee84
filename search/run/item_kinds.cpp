#include "search/run/item_kinds.h"

#include <type_traits>

#include "core/search_state.h"
#include "platform/pim.h"
#include "search/messages/call_log_search.h"
#include "search/messages/sms_search.h"
#include "search/run/result_tables.h"
#include "search/run/run_rows.h"
#include "search/run/type_list.h"

namespace {

constexpr char16_t kRoot[] = u"\\";

template <auto& table>
int32_t CountOf() {
  return table.count;
}

template <auto& table>
constexpr int32_t kCapacityOf = static_cast<int32_t>(std::remove_reference_t<decltype(table)>::capacity);

template <auto& table>
void EmptyOf() {
  table.Empty();
}

// `compose` takes the entry, or the entry and its index.
template <auto& table, auto compose>
RowTexts ComposeAt(int32_t index) {
  auto& entry = table.entries[index];
  if constexpr (std::is_invocable_v<decltype(compose), decltype(entry), int32_t>)
    return compose(entry, index);
  else
    return compose(entry);
}

template <auto& table>
const char16_t* PathAt(int32_t index) {
  return table.entries[index].path.CStr();
}

template <auto& table>
int32_t PositionAt(int32_t index) {
  return table.entries[index].position;
}

template <auto& table>
void FileFieldsAt(int32_t index, RowFieldSink& sink) {
  sink.DevicePath(table.entries[index].path.View());
}

template <auto& table>
void PimFieldsAt(int32_t index, RowFieldSink& sink) {
  sink.Number("position", table.entries[index].position);
}

void EmailFieldsAt(int32_t index, RowFieldSink& sink) {
  sink.Bytes("entryId", emailResults.entries[index].entryId.Get().Span());
}

// The file walks start from an empty table; Help and All Items keep the
// query as typed for their content tests before the walk folds it.
void SearchFileNameKind(char16_t* query) {
  fileResults.count = 0;
  SearchFileNames(kRoot, query);
}

void SearchHelpKind(char16_t* query) {
  helpResults.count = 0;
  searchState.helpQueryCopy.Assign(query);
  SearchHelpPages(kRoot, query);
}

void SearchNoteKind(char16_t* query) {
  noteResults.count = 0;
  SearchNotes(kRoot, query);
}

void SearchAllItemsFiles(char16_t* query) {
  allItemsFileResults.count = 0;
  searchState.allItemsQueryCopy.Assign(query);
  SearchAllItemFiles(kRoot, query);
}

RowTexts ComposeAllItemsFileRow(AllItemsFileResult& entry) { return {entry.name.CStr(), entry.path.CStr()}; }

// The edition with its own message viewer shows a listed email's subject and
// sender from EmailViewRecord.
RowTexts ComposeListedEmailRow(EmailResult& entry, int32_t index) {
  const RowTexts texts = ComposeEmailRow(entry);
  KeepEmailViewTexts(entry, index);
  return texts;
}

constexpr KindTable kFileNames{.search = SearchFileNameKind,
                               .count = CountOf<fileResults>,
                               .empty = EmptyOf<fileResults>,
                               .compose = ComposeAt<fileResults, ComposeFileRow>,
                               .opening = EntryOpening::FileExplorer,
                               .path = PathAt<fileResults>,
                               .fields = FileFieldsAt<fileResults>,
                               .capacity = kCapacityOf<fileResults>};
constexpr KindTable kAllItemsFiles{.search = SearchAllItemsFiles,
                                   .count = CountOf<allItemsFileResults>,
                                   .empty = EmptyOf<allItemsFileResults>,
                                   .compose = ComposeAt<allItemsFileResults, ComposeAllItemsFileRow>,
                                   .opening = EntryOpening::FileExplorer,
                                   .path = PathAt<allItemsFileResults>,
                                   .capacity = kCapacityOf<allItemsFileResults>};
constexpr KindTable kHelpPages{.search = SearchHelpKind,
                               .count = CountOf<helpResults>,
                               .empty = EmptyOf<helpResults>,
                               .compose = ComposeAt<helpResults, ComposeHelpRow>,
                               .opening = EntryOpening::Browser,
                               .path = PathAt<helpResults>,
                               .fields = FileFieldsAt<helpResults>,
                               .capacity = kCapacityOf<helpResults>};
constexpr KindTable kNotes{.search = SearchNoteKind,
                           .count = CountOf<noteResults>,
                           .empty = EmptyOf<noteResults>,
                           .compose = ComposeAt<noteResults, ComposeNoteRow>,
                           .opening = EntryOpening::FileExplorer,
                           .path = PathAt<noteResults>,
                               .fields = FileFieldsAt<noteResults>,
                               .capacity = kCapacityOf<noteResults>};
constexpr KindTable kTasks{.search = SearchTasks,
                           .count = CountOf<taskResults>,
                           .empty = EmptyOf<taskResults>,
                           .compose = ComposeAt<taskResults, ComposeTaskRow>,
                           .opening = EntryOpening::PimItem,
                           .position = PositionAt<taskResults>,
                           .pimFolder = platform::kFolderTasks,
                           .fields = PimFieldsAt<taskResults>,
                           .capacity = kCapacityOf<taskResults>};
constexpr KindTable kAppointments{.search = SearchAppointments,
                                  .count = CountOf<appointmentResults>,
                                  .empty = EmptyOf<appointmentResults>,
                                  .compose = ComposeAt<appointmentResults, ComposeAppointmentRow>,
                                  .opening = EntryOpening::PimItem,
                                  .position = PositionAt<appointmentResults>,
                                  .pimFolder = platform::kFolderCalendar,
                           .fields = PimFieldsAt<appointmentResults>,
                           .capacity = kCapacityOf<appointmentResults>};
constexpr KindTable kContacts{.search = SearchContacts,
                              .count = CountOf<contactResults>,
                              .empty = EmptyOf<contactResults>,
                              .compose = ComposeAt<contactResults, ComposeContactRow>,
                              .opening = EntryOpening::PimItem,
                              .position = PositionAt<contactResults>,
                              .pimFolder = platform::kFolderContacts,
                           .fields = PimFieldsAt<contactResults>,
                           .capacity = kCapacityOf<contactResults>};
constexpr KindTable kEmail{.search = SearchEmail,
                           .count = CountOf<emailResults>,
                           .empty = EmptyOf<emailResults>,
                           .compose = ComposeAt<emailResults, ComposeListedEmailRow>,
                           .opening = EntryOpening::Email,
                           .fields = EmailFieldsAt,
                           .capacity = kCapacityOf<emailResults>};
// The phone kinds' searchers and tables come from the edition (run_rows.h).
constexpr KindTable kSms{.search = SearchSmsKind,
                         .count = SmsKindCount,
                         .empty = EmptySmsKind,
                         .compose = ComposeSmsKindRow,
                         .opening = EntryOpening::Sms,
                         .fields = SmsKindFields,
                         .capacity = kSmsResultCapacity};
constexpr KindTable kCalls{.search = SearchCallKind,
                           .count = CallKindCount,
                           .empty = EmptyCallKind,
                           .compose = ComposeCallKindRow,
                           .opening = EntryOpening::CallLog,
                           .fields = CallKindFields,
                           .capacity = kCallResultCapacity};
// Unlike a Phone Call row, a call row of All Items does not show the call log first.
constexpr KindTable kAllItemsCalls{.search = SearchCallKind,
                                   .count = CallKindCount,
                                   .empty = EmptyCallKind,
                                   .compose = ComposeCallKindRow,
                                   .opening = EntryOpening::CallLogAsItIs,
                                   .capacity = kCallResultCapacity};

constexpr ItemKindRow kRows[] = {
    {ItemKind::FileName, u"File Name", false, kFileNames, &kAllItemsFiles,
     {u"File Option", kCommandFileOption, true}},
    {ItemKind::Sms, u"SMS", true, kSms, &kSms, {u"SMS Option", kCommandSmsOption, false}},
    {ItemKind::Tasks, u"Tasks", false, kTasks, &kTasks, {u"Tasks Option", kCommandTasksOption, true}},
    {ItemKind::Appointment, u"Appointment", false, kAppointments, &kAppointments,
     {u"Appointment Option", kCommandAppointmentOption, true}},
    {ItemKind::Contact, u"Contact", false, kContacts, &kContacts, {u"Contact Option", kCommandContactOption, true}},
    {ItemKind::Help, u"Help", false, kHelpPages, nullptr, kGreyedOptions},
    {ItemKind::Email, u"Email", false, kEmail, &kEmail, {u"Email Option", kCommandEmailOption, true}},
    {ItemKind::Note, u"Note", false, kNotes, nullptr, kGreyedOptions},
    {ItemKind::PhoneCall, u"Phone Call", true, kCalls, &kAllItemsCalls,
     {u"Phone Call Option", kCommandPhoneCallOption, false}},
};

}  // namespace

std::span<const ItemKindRow> ItemKindRows() { return kRows; }

const ItemKindRow* ItemKindRowOf(ItemKind kind) {
  for (const ItemKindRow& row : kRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

std::u16string_view ItemKindName(ItemKind kind) {
  const ItemKindRow* row = ItemKindRowOf(kind);
  return row ? row->name : kAllItemsName;
}

bool SearchesTheStores(ItemKind kind) {
  const ItemKindRow* row = ItemKindRowOf(kind);
  return row == nullptr || row->own.path == nullptr;
}

bool IsInAllItems(const ItemKindRow& row) { return row.inAllItems != nullptr && (!row.needsPhone || HasPhone); }
