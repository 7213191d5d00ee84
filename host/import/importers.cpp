/*
 * Holds the table of import formats with its lookup by name, and reads a whole input file into
 * memory. Each row pairs a name with an importer function and says which options and inputs it
 * takes.
 */
#include "host/import/importers.h"

#include "host/device_reader/regular_file.h"
#include "host/import/import_text.h"

namespace host {

namespace {

// A text file larger than this is not read whole; mailboxes are streamed.
constexpr std::size_t kLargestInputFile = std::size_t{1} << 30;

}  // namespace

std::span<const ImportFormat> ImportFormats() {
  constexpr unsigned kMail = kUsesStore | kUsesFolder;
  // Static, because the returned span and the pointers from FindImportFormat() refer into this
  // array. Fields left out keep their defaults, so "vcard" reads no options and takes no folders.
  static const ImportFormat formats[] = {
      {"files", ImportFiles, kUsesDeviceFolder, /*readsFolders=*/true},
      {"vcard", ImportVcard},
      {"ical", ImportIcal},
      {"mbox", ImportMbox, kMail},
      {"maildir", ImportMaildir, kMail, /*readsFolders=*/true},
      {"eml", ImportEml, kMail, /*readsFolders=*/true},
      {"sms-xml", ImportSmsXml, 0, false, /*bringsPhoneItems=*/true},
  };
  return formats;
}

const ImportFormat* FindImportFormat(std::string_view name) {
  const std::string lower = AsciiLower(name);
  // Only the argument is lowered, so a name in the table must be in lower case to be found.
  for (const auto& format : ImportFormats())
    if (format.name == lower) return &format;
  return nullptr;
}

bool ReadInputFile(const std::filesystem::path& path, std::string& bytes, ImportFailure& failure) {
  auto read = ReadRegularFile(path, kLargestInputFile);
  if (!read.bytes) {
    failure.message = path.string() + ": " +
                      (read.fault == FileReadFault::TooLarge ? "too large to import (" + read.message + ")"
                       : read.fault == FileReadFault::NotRegular ? read.message
                                                                 : "cannot read: " + read.message);
    return false;
  }
  bytes = std::move(*read.bytes);
  return true;
}

}  // namespace host
