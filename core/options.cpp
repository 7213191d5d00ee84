#include "core/options.h"

#include <cstddef>
#include <span>

#include "core/options_table.h"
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
  for (const OptionField& field : OptionFields())
    if (field.defaultValue) OptionValue(searchOptions, field) = *field.defaultValue;
}
