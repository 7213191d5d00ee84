#include "core/options.h"

#include <cstddef>
#include <span>

#include "core/program_dir.h"
#include "platform/file_system.h"

SearchOptions searchOptions{};
int32_t matchCase = 0;

namespace {

// ProgramDir + "\option.dat".
FixedText<270> OptionsFilePath() {
  FixedText<270> path;
  path.Assign(ProgramDir.View());
  path.Append(u"\\option.dat");
  return path;
}

std::span<std::byte> RecordBytes() {
  return std::as_writable_bytes(std::span(&searchOptions, 1));
}

// The call-log and SMS fields exist only in the edition with phone kinds.
template <typename Options>
void ResetPhoneOptions(Options& o) {
  if constexpr (requires { o.callMissed; }) {
    o.callMissed = 1;
    o.callIncoming = 1;
    o.callOutgoing = 1;
    o.smsSender = 1;
    o.smsContent = 0;
    o.smsDateFilter = 0;
    o.smsDateDirection = 0;
  }
}

}  // namespace

void LoadOptions() {
  const auto path = OptionsFilePath();
  platform::File file = platform::File::Create(path.CStr(), platform::FileAccess::Read,
                                               platform::kFileShareRead | platform::kFileShareWrite,
                                               platform::FileCreation::OpenExisting);
  if (!file.IsOpen()) {
    ResetOptions();
    return;
  }
  file.Seek(0);
  // One read of up to the record's size; a short read leaves the rest alone.
  auto record = RecordBytes();
  std::size_t filled = 0;
  while (filled < record.size()) {
    auto got = file.Read(record.subspan(filled));
    if (!got || *got == 0) break;
    filled += *got;
  }
}

// A save that made the file but could not write the record (a full device)
// removes it again: an empty file would load as every option off.
void SaveOptions() {
  const auto path = OptionsFilePath();
  const bool existed = platform::File::Create(path.CStr(), platform::FileAccess::Read,
                                              platform::kFileShareRead | platform::kFileShareWrite,
                                              platform::FileCreation::OpenExisting)
                           .IsOpen();
  bool written = false;
  {
    platform::File file = platform::File::Create(path.CStr(), platform::FileAccess::Write,
                                                 platform::kFileShareRead | platform::kFileShareWrite,
                                                 platform::FileCreation::OpenAlways);
    if (!file.IsOpen()) return;
    written = file.Seek(0) && file.Write(std::as_bytes(std::span(&searchOptions, 1)));
  }
  if (!written && !existed) platform::DeleteFile(path.CStr());
}

void ResetOptions() {
  SearchOptions& o = searchOptions;
  o.fileWord = 1;
  o.fileExcel = 1;
  o.filePowerPoint = 0;
  o.filePhoto = 0;
  o.fileVideoMusic = 0;
  o.fileAll = 0;
  o.fileTyped = 0;
  o.taskText = 0;
  o.mailSender = 1;
  o.mailRecipients = 1;
  o.mailSubject = 1;
  o.mailContent = 0;
  o.mailDateFilter = 0;
  o.mailDateDirection = 0;
  o.apptText = 0;
  o.apptDateFilter = 0;
  o.apptDateDirection = 0;
  o.contactPersonal = 1;
  o.contactHome = 1;
  o.contactWork = 1;
  o.contactEmailWeb = 0;
  o.contactNotes = 0;
  o.contactCategories = 0;
  ResetPhoneOptions(o);
}
