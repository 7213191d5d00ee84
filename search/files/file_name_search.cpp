#include "search/files/file_name_search.h"

#include <cstdint>
#include <optional>

#include "core/matching.h"
#include "core/options.h"
#include "platform/text_case.h"
#include "search/files/file_walk.h"

namespace {

using file_walk::FoldedName;

// The endings of the file groups 1 to 5, in the order the groups are tried;
// the first ending whose group is on and that the name ends with gives the
// label.
struct TypeEnding {
  int32_t SearchOptions::*flag;
  const char16_t* upper;  // compared with Match Case off, against the upper-cased name
  const char16_t* lower;  // compared with Match Case on, against the name as listed
  const char16_t* label;
};

constexpr TypeEnding kTypeEndings[] = {
    {&SearchOptions::fileWord, u".DOC", u".doc", u"Word"},
    {&SearchOptions::fileWord, u".PSW", u".psw", u"Word"},
    {&SearchOptions::fileExcel, u".XLS", u".xls", u"Excel"},
    {&SearchOptions::fileExcel, u".PXL", u".pxl", u"Excel"},
    {&SearchOptions::filePowerPoint, u".PPT", u".ppt", u"Power Point"},
    {&SearchOptions::filePhoto, u".BMP", u".bmp", u"Photo"},
    {&SearchOptions::filePhoto, u".JPG", u".jpg", u"Photo"},
    {&SearchOptions::filePhoto, u".GIF", u".gif", u"Photo"},
    {&SearchOptions::filePhoto, u".PNG", u".png", u"Photo"},
    {&SearchOptions::fileVideoMusic, u".AVI", u".avi", u"Video"},
    {&SearchOptions::fileVideoMusic, u".MPEG", u".mpeg", u"Video"},
    {&SearchOptions::fileVideoMusic, u".MP3", u".mp3", u"Music"},
    {&SearchOptions::fileVideoMusic, u".WMA", u".wma", u"Music"},
    {&SearchOptions::fileVideoMusic, u".WAV", u".wav", u"Music"},
};

// With All Files on, the other groups are switched off (in the record, so
// that the options dialog and option.dat see it).
void ClearOtherFileFlags(SearchOptions& o) {
  if (o.fileAll != 1) return;
  o.fileWord = 0;
  o.fileExcel = 0;
  o.filePowerPoint = 0;
  o.filePhoto = 0;
  o.fileVideoMusic = 0;
  o.fileTyped = 0;
}

// Group 7: the typed ending as a plain ending. A loaded record may hold it
// without a terminator, so it is read as its first 9 units at most; with
// Match Case off it is upper-cased in place, within those units.
bool EndsWithTypedEnding(SearchOptions& options, const char16_t* name, bool asTyped) {
  FixedText<10>& typed = options.fileTypedExt;
  const std::size_t length = typed.View().size();
  if (!asTyped) CharUpper(typed.Data(), length);
  FixedText<10> ending;
  ending.Assign(typed.View());
  return EndsWith(name, ending.CStr()) != 0;
}

// The first group that accepts `name` (upper-cased when Match Case is off):
// its label, or nullptr for the groups labelled by the path's extension.
// Nothing when no group accepts it.
std::optional<const char16_t*> AcceptingGroup(SearchOptions& o, const char16_t* name, bool asTyped) {
  for (const TypeEnding& ending : kTypeEndings) {
    if (o.*ending.flag == 1 && EndsWith(name, asTyped ? ending.lower : ending.upper) != 0) return ending.label;
  }
  if (o.fileAll == 1) return nullptr;
  if (o.fileTyped == 1 && EndsWithTypedEnding(o, name, asTyped)) return nullptr;
  return std::nullopt;
}

void TestFile(FileResults& results, SearchOptions& options, bool asTyped, file_walk::WalkedFile& file,
              file_walk::NameQuery& query) {
  if (!query.FoundIn(file)) return;
  const char16_t* name = file.Name();
  FoldedName folded;
  const char16_t* candidate = asTyped ? name : folded.Fold(name);
  const auto label = AcceptingGroup(options, candidate, asTyped);
  if (!label) return;
  FileResult& result = results.Next();
  result = FileResult{};
  result.name.Assign(name);
  result.path.Assign(file.Path());
  result.typeLabel.Assign(*label ? *label : ExtensionOf(result.path.CStr()));
  results.Commit();
}

}  // namespace

void SearchFileNames(FileResults& results, SearchOptions& options, bool matchCase, const char16_t* root,
                     char16_t* query) {
  file_walk::NameQuery nameQuery(query, matchCase);
  file_walk::WalkFiles(
      root, results, [&options] { ClearOtherFileFlags(options); },
      [&](file_walk::WalkedFile& file) { TestFile(results, options, matchCase, file, nameQuery); });
}

const char16_t* ExtensionOf(const char16_t* path) {
  const char16_t* end = path + TextLength(path);
  for (const char16_t* unit = end; unit != path;) {
    --unit;
    if ((*unit & 0xFF) == 0x2E) return unit + 1;
    if ((*unit & 0xFF) == 0x5C) return end;
  }
  return end;
}
