#include "core/options.h"

#include <cstddef>
#include <span>

#include "core/options_table.h"
#include "platform/file_system.h"

namespace {

// programDir + "\option.dat".
FixedText<270> OptionsFilePath(std::u16string_view programDir) {
  FixedText<270> path;
  path.Assign(programDir);
  path.Append(u"\\option.dat");
  return path;
}

}  // namespace

void LoadOptions(SearchOptions& options, std::u16string_view programDir) {
  const auto path = OptionsFilePath(programDir);
  platform::File file = platform::File::Create(path.CStr(), platform::FileAccess::Read,
                                               platform::kFileShareRead | platform::kFileShareWrite,
                                               platform::FileCreation::OpenExisting);
  if (!file.IsOpen()) {
    ResetOptions(options);
    return;
  }
  file.Seek(0);
  // One read of up to the record's size; a short read leaves the rest alone.
  auto record = std::as_writable_bytes(std::span(&options, 1));
  std::size_t filled = 0;
  while (filled < record.size()) {
    auto got = file.Read(record.subspan(filled));
    if (!got || *got == 0) break;
    filled += *got;
  }
}

// A save that made the file but could not write the record (a full device)
// removes it again: an empty file would load as every option off.
void SaveOptions(const SearchOptions& options, std::u16string_view programDir) {
  const auto path = OptionsFilePath(programDir);
  const bool existed =
      platform::File::Create(path.CStr(), platform::FileAccess::Read,
                             platform::kFileShareRead | platform::kFileShareWrite, platform::FileCreation::OpenExisting)
          .IsOpen();
  bool written = false;
  {
    platform::File file = platform::File::Create(path.CStr(), platform::FileAccess::Write,
                                                 platform::kFileShareRead | platform::kFileShareWrite,
                                                 platform::FileCreation::OpenAlways);
    if (!file.IsOpen()) return;
    written = file.Seek(0) && file.Write(std::as_bytes(std::span(&options, 1)));
  }
  if (!written && !existed) platform::DeleteFile(path.CStr());
}

void ResetOptions(SearchOptions& options) {
  for (const OptionField& field : OptionFields())
    if (field.defaultValue) OptionValue(options, field) = *field.defaultValue;
}
