#pragma once
// What an import tells its caller: the counts of each input file, the items
// it could not take, and how far a long import has come.

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The outcome of one input file.
struct FileCounts {
  int64_t added = 0;
  int64_t updated = 0;    // brought in by an earlier import, rewritten with what changed
  int64_t unchanged = 0;  // the same item was in the device before
  int64_t skipped = 0;    // items that could not be taken, each reported
};

// Receives the reports of an import. The default reports nothing.
class ImportLog {
 public:
  virtual ~ImportLog() = default;
  // One item of `file` could not be taken; `item` names it ("card 3",
  // "line 12"), `why` says what was wrong with it.
  virtual void ItemSkipped(std::string_view file, std::string_view item, std::string_view why) {
    (void)file, (void)item, (void)why;
  }
  // Something about `file` worth knowing that is no fault: where its items
  // went, when that is not where a person would look.
  virtual void Note(std::string_view file, std::string_view text) { (void)file, (void)text; }
  // One item of `file` was taken without a part of it, or with a part
  // changed; `what` says which part and why.
  virtual void ItemNoted(std::string_view file, std::string_view item, std::string_view what) {
    (void)file, (void)item, (void)what;
  }
  // `done` items of `file` have been looked at so far.
  virtual void Progress(std::string_view file, int64_t done) { (void)file, (void)done; }
};

// A file that cannot be imported at all: it cannot be read, or it is not of
// the format. The whole import is then given up.
struct ImportFailure {
  std::string message;
};

// The end of one input file read by a format's reader: false, with
// `failure`, when the file was not of the format ("FILE: " and `notOfFormat`)
// or when the store failed (`storeError`, as it stands); true otherwise.
inline bool FileImportEnded(std::string_view file, bool ofFormat, std::string_view notOfFormat,
                            const std::string& storeError, ImportFailure& failure) {
  if (!ofFormat) {
    failure.message = std::string(file) + ": " + std::string(notOfFormat);
    return false;
  }
  if (!storeError.empty()) {
    failure.message = storeError;
    return false;
  }
  return true;
}

}  // namespace host
