#include "host/import/pim_import.h"

#include <cstdint>

#include "host/import/importers.h"

namespace host {

bool ImportPimItems(ImportSession& session, const std::filesystem::path& input, ImportLog& log, FileCounts& counts,
                    ImportFailure& failure, std::string_view notOfFormat, const PimItemReader& read) {
  std::string bytes;
  if (!ReadInputFile(input, bytes, failure)) return false;
  const std::string file = input.string();
  std::string storeError;
  int64_t seen = 0;
  const bool ofFormat = read(
      bytes,
      [&](const PimItem& item, const std::string& key) {
        if (storeError.empty()) session.AddPimItem(item, key, counts, storeError);
        log.Progress(file, ++seen);
      },
      [&](const std::string& item, const std::string& why) {
        ++counts.skipped;
        log.ItemSkipped(file, item, why);
      },
      // A note on a kept item reads as one line like a skipped item's, and is not counted.
      [&](const std::string& item, const std::string& note) { log.ItemSkipped(file, item, note); });
  return FileImportEnded(file, ofFormat, notOfFormat, storeError, failure);
}

}  // namespace host
