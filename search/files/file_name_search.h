#pragma once
// The File Name search: every file of the tree whose name contains the query
// and whose ending belongs to one of the file groups the file options switch
// on.

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"

struct FileResult {
  FixedText<Edition::fileNameWidth> name;  // the file's name as listed, cut to fit
  FixedText<20> typeLabel;                 // the group's label, or the path's extension
  FixedText<260> path;                     // directory prefix + name; what the result list opens
  FixedText<20> timeText;                  // composed by the search run: last-write time
  FixedText<20> sizeText;                  // composed by the search run: size in bytes
  FixedText<320> detail;                   // composed by the search run: the second column
};

using FileResults = ResultTable<FileResult, 200>;

// Walks the tree below `root` ("\" for the whole device) depth first and
// appends each hit to `results` (the caller sets its count to 0), stopping
// when the table is full. `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off (`matchCase` false) it is folded to
// upper case in place. The file groups are those `options` switches on. With
// fileAll on, every directory visited clears the other file flags in
// `options`; with Match Case off, the typed ending is left upper-cased.
void SearchFileNames(FileResults& results, SearchOptions& options, bool matchCase, const char16_t* root,
                     char16_t* query);

// The text after the last "." of the last component of `path`: a pointer
// into `path`, or to its terminator when the last component has no ".".
// Units are told apart by their low 8 bits only (0x2E ".", 0x5C "\").
const char16_t* ExtensionOf(const char16_t* path);
