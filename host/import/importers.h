#pragma once
// The formats finder-device imports, each with its importer.
//
// An importer takes one input (a file, or a folder for the formats that
// read folders) into an open ImportSession: it counts what it added, what
// was there already and what it skipped (reporting each skipped item to the
// log), and answers false with an ImportFailure when the input cannot be
// read at all or is not of its format.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "host/import/import_log.h"
#include "host/import/import_session.h"

namespace host {

struct ImportOptions {
  std::u16string deviceFolder = u"\\My Documents";  // files: where the tree goes
  std::u16string store = u"Mail";                   // mail: the store's display name
  std::u16string folder = u"Inbox";                 // mail: the folder (and "Inbox\Sub")
};

using Importer = bool (*)(ImportSession& session, const std::filesystem::path& input, const ImportOptions& options,
                          ImportLog& log, FileCounts& counts, ImportFailure& failure);

// The fields of ImportOptions a format reads, one bit each.
enum ImportOptionUse : unsigned {
  kUsesDeviceFolder = 1u << 0,
  kUsesStore = 1u << 1,
  kUsesFolder = 1u << 2,
};

struct ImportFormat {
  std::string_view name;     // as given on the command line, in lower case
  Importer import;
  unsigned options = 0;      // the ImportOptionUse bits of what it reads
  bool readsFolders = false; // an input may be a folder as well as a file
  bool bringsPhoneItems = false;  // text messages and calls
};

std::span<const ImportFormat> ImportFormats();
// The format of that name, in any letter case; nothing when none is.
const ImportFormat* FindImportFormat(std::string_view name);

// The importers (one file each).
bool ImportFiles(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
                 ImportFailure&);
bool ImportVcard(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
                 ImportFailure&);
bool ImportIcal(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
                ImportFailure&);
bool ImportMbox(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
                ImportFailure&);
bool ImportMaildir(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
                   ImportFailure&);
bool ImportEml(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
               ImportFailure&);
bool ImportSmsXml(ImportSession&, const std::filesystem::path&, const ImportOptions&, ImportLog&, FileCounts&,
                  ImportFailure&);

// The whole of a file; false, with a one-line failure naming it, when it
// cannot be read, is no regular file (a FIFO, a device: refused without
// reading or waiting on it) or is larger than an import reads in one piece.
bool ReadInputFile(const std::filesystem::path& path, std::string& bytes, ImportFailure& failure);

}  // namespace host
