/*
 * Finds an importer by its exact name in a fixed table, and reads whole input files into memory
 * for the importers, block by block so that the size limit holds while reading.
 */
#include "host/import/importers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace host {

namespace {

// A text file larger than this is not read whole; mailboxes are streamed.
constexpr std::size_t kLargestInputFile = std::size_t{1} << 30;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::span<const ImportFormat> ImportFormats() {
  static const ImportFormat formats[] = {
      {"files", ImportFiles},   {"vcard", ImportVcard},     {"ical", ImportIcal},     {"mbox", ImportMbox},
      {"maildir", ImportMaildir}, {"eml", ImportEml}, {"sms-xml", ImportSmsXml},
  };
  return formats;
}

const ImportFormat* FindImportFormat(std::string_view name) {
  for (const auto& format : ImportFormats())
    if (format.name == name) return &format;
  return nullptr;
}

// Each failure message must begin with the path and ": ", because the Maildir importer cuts off
// exactly that many characters to log the bare reason.
bool ReadInputFile(const std::filesystem::path& path, std::string& bytes, ImportFailure& failure) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    failure.message = path.string() + ": cannot read: " + std::strerror(errno);
    return false;
  }
  bytes.clear();
  char buffer[65536];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
    // Checked before appending, so a file of exactly 1 GiB still passes and one byte more fails.
    if (bytes.size() + got > kLargestInputFile) {
      failure.message = path.string() + ": too large to import";
      return false;
    }
    bytes.append(buffer, got);
  }
  if (std::ferror(file.get())) {
    failure.message = path.string() + ": cannot read: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace host
