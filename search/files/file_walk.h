#pragma once
// The depth-first walk every file search makes, and the texts its file tests
// share.
//
// From root, each directory is listed (prefix + "*"); its entries are taken
// in listing order while the table is not full: a subdirectory other than "."
// and ".." is walked at once when prefix + its name has fewer than 258 units,
// a file is handed to the search's test. The listing is closed on every way
// out. One path buffer serves the whole walk: each level appends its name and
// takes it off again.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "base/text.h"
#include "core/matching.h"
#include "platform/file_system.h"
#include "platform/text_case.h"

namespace file_walk {

// A subdirectory whose path has this many units or more is not entered.
inline constexpr std::size_t kDirectoryPathLimit = 258;
// Units of the `path` field of the result records, terminator included. A
// file whose full path does not fit (possible on the host, never on the
// device) is not tested: a cut path would open another file or none.
inline constexpr std::size_t kPathWidth = 260;

// The path of the entry being looked at: a directory prefix ending in "\"
// (at most kDirectoryPathLimit units), then "*" or one entry's name.
class WalkPath {
 public:
  // root, plus "\" when it does not end in one. False when that does not fit
  // the limit of a directory path.
  bool SetRoot(std::u16string_view root) {
    length_ = 0;
    const bool slash = !root.empty() && root.back() == u'\\';
    if (root.size() + (slash ? 0 : 1) > kDirectoryPathLimit) return false;
    Append(root);
    if (!slash) Append(u"\\");
    return true;
  }
  void Append(std::u16string_view text) {
    for (char16_t unit : text) units_[length_++] = unit;
    units_[length_] = 0;
  }
  void Truncate(std::size_t length) {
    length_ = length;
    units_[length_] = 0;
  }
  std::size_t Length() const { return length_; }
  const char16_t* CStr() const { return units_; }
  std::u16string_view View() const { return {units_, length_}; }

 private:
  // A prefix of at most 258 units, then a name of at most 259, then the terminator.
  char16_t units_[kDirectoryPathLimit + 260 + 1] = {};
  std::size_t length_ = 0;
};

// A file the walk hands to a search's test: its name as listed and its full
// path. The name is converted and the path put together only when the test
// asks for them, as most files are only looked at by name and never kept.
class WalkedFile {
 public:
  WalkedFile(const platform::ListedName& name, WalkPath& path)
      : name_(name), path_(path), prefixLength_(path.Length()) {}

  const char16_t* Name() const { return name_.CStr(); }
  // The bytes the file system holds the name under, for a test in place.
  std::span<const unsigned char> StoredName() const { return name_.Stored(); }

  // The directory prefix and the name, zero-terminated.
  std::u16string_view Path() {
    if (path_.Length() == prefixLength_) path_.Append(name_.View());
    return path_.View();
  }

 private:
  const platform::ListedName& name_;
  WalkPath& path_;
  std::size_t prefixLength_;
};

// "." or "..": only those bytes give those names.
inline bool IsDots(std::span<const unsigned char> name) {
  return (name.size() == 1 || name.size() == 2) && name[0] == '.' && name.back() == '.';
}

// Whether a prefix of `prefixLength` units and `name` fit a result's path. A
// name has at most as many units as bytes, so only a long one is converted
// to count them.
inline bool FitsPath(std::size_t prefixLength, const platform::ListedName& name) {
  return prefixLength + name.Stored().size() < kPathWidth || prefixLength + name.View().size() < kPathWidth;
}

template <typename Table, typename EnterDirectory, typename TestFile>
void WalkDirectory(WalkPath& path, const Table& table, EnterDirectory& enterDirectory, TestFile& testFile) {
  const std::size_t prefixLength = path.Length();
  path.Append(u"*");
  platform::FindData entry;
  platform::FileListing listing = platform::FileListing::FindFirst(path.CStr(), entry);
  path.Truncate(prefixLength);
  if (!listing.IsOpen()) return;
  enterDirectory();
  do {
    if (table.Full()) break;
    const bool dots = IsDots(entry.fileName.Stored());
    if ((entry.attributes & platform::kFileAttributeDirectory) != 0 && !dots) {
      const std::u16string_view name = entry.fileName.View();
      if (prefixLength + name.size() < kDirectoryPathLimit) {
        path.Append(name);
        path.Append(u"\\");
        WalkDirectory(path, table, enterDirectory, testFile);
        path.Truncate(prefixLength);
      }
    } else if (!dots && !table.Full() && FitsPath(prefixLength, entry.fileName)) {
      WalkedFile file(entry.fileName, path);
      testFile(file);
      path.Truncate(prefixLength);
    }
  } while (listing.FindNext(entry));
}

// Walks the tree below root. enterDirectory() runs in every directory whose
// listing started; testFile(WalkedFile&) gets each file, while `table` is not
// full.
template <typename Table, typename EnterDirectory, typename TestFile>
void WalkFiles(const char16_t* root, const Table& table, EnterDirectory enterDirectory, TestFile testFile) {
  WalkPath path;
  if (!path.SetRoot(root)) return;
  WalkDirectory(path, table, enterDirectory, testFile);
}

// The searcher's query, folded to upper case in place the first time a file
// test asks for it with Match Case off (folding again would change nothing).
class FoldedQuery {
 public:
  explicit FoldedQuery(char16_t* query) : query_(query) {}
  const char16_t* Folded() {
    if (!folded_) CharUpper(query_);
    folded_ = true;
    return query_;
  }
  const char16_t* AsGiven() const { return query_; }

 private:
  char16_t* query_;
  bool folded_ = false;
};

// The name test of a walk: whether a file's name holds the query, as
// FindText answers on the listed name (upper-cased with Match Case off),
// read from the bytes the name is held under. The query is made ready, and
// with Match Case off folded in place, at the first file tested.
class NameQuery {
 public:
  NameQuery(char16_t* query, bool matchCase) : query_(query), matchCase_(matchCase) {}

  bool FoundIn(const WalkedFile& file) {
    if (!prepared_) prepared_.emplace(matchCase_ ? query_.AsGiven() : query_.Folded(), !matchCase_);
    return prepared_->FoundIn(file.StoredName());
  }

 private:
  FoldedQuery query_;
  bool matchCase_;
  std::optional<ListedNameQuery> prepared_;
};

// An upper-cased copy of a listed name: the listed name stays as found, for
// display.
class FoldedName {
 public:
  // Copied and folded in one pass; ASCII, most of any name, is folded here
  // as CharUpperUnit folds it (a-z only), without a call a unit.
  const char16_t* Fold(const char16_t* name) {
    std::size_t i = 0;
    for (; i < kUnits - 1 && name[i] != 0; ++i) {
      const char16_t unit = name[i];
      units_[i] = unit >= 0x80 ? CharUpperUnit(unit) : unit >= u'a' && unit <= u'z' ? char16_t(unit - 0x20) : unit;
    }
    units_[i] = 0;
    return units_;
  }

 private:
  static constexpr std::size_t kUnits = platform::ListedName::capacity;
  char16_t units_[kUnits];
};

}  // namespace file_walk
