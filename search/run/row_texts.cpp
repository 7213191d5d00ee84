#include "search/run/row_texts.h"

#include <cstdio>

#include "core/file_time_text.h"
#include "platform/file_system.h"

namespace {

// The time (and size) texts of a listed file, read from the open file. A
// file that can no longer be opened keeps both texts empty.
template <typename Entry>
platform::File OpenListedFile(Entry& entry, uint32_t shareMode) {
  entry.timeText.Clear();
  platform::File file = platform::File::Create(entry.path.CStr(), platform::FileAccess::Read, shareMode,
                                               platform::FileCreation::OpenExisting);
  if (file.IsOpen()) FileTimeText(file, entry.timeText);
  return file;
}

}  // namespace

RowTexts ComposeFileRow(FileResult& entry) {
  {
    platform::File file = OpenListedFile(entry, platform::kFileShareRead | platform::kFileShareWrite);
    entry.sizeText.Clear();
    if (auto size = file.IsOpen() ? file.Size() : std::nullopt) {
      char digits[24];
      std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(*size));
      entry.sizeText.Assign(AsciiToUtf16(digits));
    }
  }
  ComposeText(entry.detail, {entry.typeLabel.View(), u"  ", entry.timeText.View(), u"  ", entry.sizeText.View(),
                             u" byte", u"  ", entry.path.View()});
  return {entry.name.CStr(), entry.detail.CStr()};
}

RowTexts ComposeHelpRow(HelpResult& entry) {
  // The returned file is dropped at once; the call is made for the time text it leaves in the
  // entry.
  OpenListedFile(entry, platform::kFileShareRead);
  ComposeText(entry.detail, {entry.path.View(), u"  ", entry.timeText.View()});
  return {entry.name.CStr(), entry.detail.CStr()};
}

RowTexts ComposeNoteRow(NoteResult& entry) {
  OpenListedFile(entry, platform::kFileShareRead);
  ComposeText(entry.detail, {u"Note  ", entry.timeText.View()});
  return {entry.name.CStr(), entry.detail.CStr()};
}

RowTexts ComposeTaskRow(TaskResult& entry) {
  ComposeText(entry.label, {u"Task  ", entry.dates.View()});
  return {entry.subject.CStr(), entry.label.CStr()};
}

RowTexts ComposeAppointmentRow(AppointmentResult& entry) {
  ComposeText(entry.detail, {entry.location.View(), u"  ", entry.when.View(), u"  ", entry.categories.View()});
  return {entry.subject.CStr(), entry.detail.CStr()};
}

RowTexts ComposeContactRow(ContactResult& entry) {
  // The blank is added even when a name is missing, so an empty first name gives a full name that
  // starts with a blank.
  ComposeText(entry.fullName, {entry.firstName.View(), u" ", entry.lastName.View()});
  ComposeText(entry.detail, {entry.company.View(), u"  ", entry.businessPhone.View(), u"  ", entry.email.View()});
  return {entry.fullName.CStr(), entry.detail.CStr()};
}

RowTexts ComposeEmailRow(EmailResult& entry) {
  ComposeText(entry.label, {u"from ", entry.sender.View()});
  return {entry.subject.CStr(), entry.label.CStr()};
}
