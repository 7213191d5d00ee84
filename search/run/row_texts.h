#pragma once
// The two texts of a result row, composed into the record's own fields.
// Each Compose... builds its texts afresh and returns them.

#include <initializer_list>
#include <string_view>

#include "search/run/result_tables.h"

struct RowTexts {
  const char16_t* subjectText;
  const char16_t* attributeText;
};

// `out` = the parts joined as they are (each part brings its own blanks).
template <std::size_t N>
const char16_t* ComposeText(FixedText<N>& out, std::initializer_list<std::u16string_view> parts) {
  out.Clear();
  for (auto part : parts) out.Append(part);
  return out.CStr();
}

// File entries first read the file's time (and size) from the file itself.
RowTexts ComposeFileRow(FileResult& entry);
RowTexts ComposeHelpRow(HelpResult& entry);
RowTexts ComposeNoteRow(NoteResult& entry);
RowTexts ComposeTaskRow(TaskResult& entry);
RowTexts ComposeAppointmentRow(AppointmentResult& entry);
RowTexts ComposeContactRow(ContactResult& entry);
RowTexts ComposeEmailRow(EmailResult& entry);
