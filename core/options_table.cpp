/*
 * Builds one table describing where the options record keeps each field, and turns a row of it
 * into a typed reference inside a record. RowsOf makes the rows and OptionFields keeps them for
 * the rest of the run; OptionShownBy picks one by dialog and control. OptionValue, OptionDate and
 * OptionExtension then add the row's offset to whichever record the caller passes, so one row
 * serves any SearchOptions.
 */
#include "core/options_table.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "resources/resource_ids.h"

namespace {

// The field is named once and gives both its text name and its offset, so the two cannot drift
// apart. A name the record lacks does not compile.
#define FINDER_OPTION(record, field, kind, defaultValue, dialog, control) \
  OptionField { #field, OptionKind::kind, offsetof(record, field), defaultValue, OptionsDialog::dialog, control }

// An empty default is distinct from a default of 0: a row with 0 has a value to go back to, a row
// with this has none.
constexpr std::nullopt_t kKept = std::nullopt;

// The rows of `Options`, sorted by offset: the editions order the groups
// differently, and only one has the phone kinds' fields.
template <typename Options>
std::vector<OptionField> RowsOf() {
  std::vector<OptionField> rows = {
      FINDER_OPTION(Options, fileWord, Flag, 1, File, kFileWord),
      FINDER_OPTION(Options, fileExcel, Flag, 1, File, kFileExcel),
      FINDER_OPTION(Options, filePowerPoint, Flag, 0, File, kFilePowerPoint),
      FINDER_OPTION(Options, filePhoto, Flag, 0, File, kFilePhoto),
      FINDER_OPTION(Options, fileVideoMusic, Flag, 0, File, kFileVideoMusic),
      FINDER_OPTION(Options, fileAll, Flag, 0, File, kFileAll),
      FINDER_OPTION(Options, fileTyped, Flag, 0, File, kFileTyped),
      FINDER_OPTION(Options, fileTypedExt, Extension, kKept, File, kFileTypedExt),
      FINDER_OPTION(Options, taskText, Flag, 0, Task, kTaskText),
      FINDER_OPTION(Options, mailSender, Flag, 1, Email, kMailSender),
      FINDER_OPTION(Options, mailRecipients, Flag, 1, Email, kMailRecipients),
      FINDER_OPTION(Options, mailSubject, Flag, 1, Email, kMailSubject),
      FINDER_OPTION(Options, mailContent, Flag, 0, Email, kMailContent),
      FINDER_OPTION(Options, mailDateFilter, Flag, 0, Email, kMailDateFilter),
      FINDER_OPTION(Options, mailDateDirection, Direction, 0, Email, kMailDateDirection),
      FINDER_OPTION(Options, mailDate, Date, kKept, Email, kMailDate),
      FINDER_OPTION(Options, apptText, Flag, 0, Appointment, kAppointmentText),
      FINDER_OPTION(Options, apptDateFilter, Flag, 0, Appointment, kAppointmentDateFilter),
      FINDER_OPTION(Options, apptDateDirection, Direction, 0, Appointment, kAppointmentDateDirection),
      FINDER_OPTION(Options, apptDate, Date, kKept, Appointment, kAppointmentDate),
      FINDER_OPTION(Options, contactPersonal, Flag, 1, Contact, kContactPersonal),
      FINDER_OPTION(Options, contactHome, Flag, 1, Contact, kContactHome),
      FINDER_OPTION(Options, contactWork, Flag, 1, Contact, kContactWork),
      FINDER_OPTION(Options, contactEmailWeb, Flag, 0, Contact, kContactEmailWeb),
      FINDER_OPTION(Options, contactNotes, Flag, 0, Contact, kContactNotes),
      FINDER_OPTION(Options, contactCategories, Flag, 0, Contact, kContactCategories),
  };
  // The test depends on Options, so for a record without callMissed this branch is never
  // instantiated and its offsetof uses need not compile. That one field answers for all eight: a
  // record that has it must have the others too.
  if constexpr (requires(Options o) { o.callMissed; }) {
    const OptionField phone[] = {
        FINDER_OPTION(Options, callMissed, Flag, 1, Call, kCallMissed),
        FINDER_OPTION(Options, callIncoming, Flag, 1, Call, kCallIncoming),
        FINDER_OPTION(Options, callOutgoing, Flag, 1, Call, kCallOutgoing),
        FINDER_OPTION(Options, smsSender, Flag, 1, Sms, kSmsSender),
        FINDER_OPTION(Options, smsContent, Flag, 0, Sms, kSmsContent),
        FINDER_OPTION(Options, smsDateFilter, Flag, 0, Sms, kSmsDateFilter),
        FINDER_OPTION(Options, smsDateDirection, Direction, 0, Sms, kSmsDateDirection),
        FINDER_OPTION(Options, smsDate, Date, kKept, Sms, kSmsDate),
    };
    rows.insert(rows.end(), std::begin(phone), std::end(phone));
  }
  // The phone rows were appended last; sorting moves them to where their fields lie. No two fields
  // share an offset, so the order is fully determined.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  return rows;
}

#undef FINDER_OPTION

// The offset counts bytes, so it is added to a byte pointer; added to a SearchOptions pointer it
// would step over whole records.
std::byte* FieldBytes(SearchOptions& options, const OptionField& field) {
  return reinterpret_cast<std::byte*>(&options) + field.offset;
}

}  // namespace

std::span<const OptionField> OptionFields() {
  // Built at the first call and not changed after, so spans and row pointers handed out stay
  // valid.
  static const std::vector<OptionField> rows = RowsOf<SearchOptions>();
  return rows;
}

// A control number is matched only together with its dialog. The result points into the shared
// table and is not the caller's to free.
const OptionField* OptionShownBy(OptionsDialog dialog, uint16_t control) {
  for (const OptionField& field : OptionFields())
    if (field.dialog == dialog && field.control == control) return &field;
  return nullptr;
}

// The kind must be checked by the caller: the assert is gone in builds with NDEBUG, and the cast
// would then read another kind's bytes as a number.
int32_t& OptionValue(SearchOptions& options, const OptionField& field) {
  assert(field.kind == OptionKind::Flag || field.kind == OptionKind::Direction);
  return *reinterpret_cast<int32_t*>(FieldBytes(options, field));
}

SystemTime& OptionDate(SearchOptions& options, const OptionField& field) {
  assert(field.kind == OptionKind::Date);
  return *reinterpret_cast<SystemTime*>(FieldBytes(options, field));
}

// The type is taken from the field itself, so a change of its capacity in the record carries over
// here.
decltype(SearchOptions::fileTypedExt)& OptionExtension(SearchOptions& options, const OptionField& field) {
  assert(field.kind == OptionKind::Extension);
  return *reinterpret_cast<decltype(SearchOptions::fileTypedExt)*>(FieldBytes(options, field));
}
