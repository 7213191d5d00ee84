#pragma once
// The Help, Note and All Items file searches: the walk of the File Name
// search without its options. Help pages (".htm") match by name or else by
// content, notes (".pwi") by name, and the All Items walk takes every file by
// name and pages by content too. Content is compared as typed (the typed
// copy of the query the search run keeps), whatever Match Case says.

#include "base/text.h"
#include "core/edition.h"
#include "core/result_table.h"

struct HelpResult {
  FixedText<Edition::fileNameWidth> name;  // the page's name as listed, cut to fit
  FixedText<260> path;                     // directory prefix + name; what the result list opens
  FixedText<20> timeText;                  // composed by the search run: last-write time
  FixedText<300> detail;                   // composed by the search run: the second column
};

struct NoteResult {
  FixedText<Edition::fileNameWidth> name;  // the note's name as listed, cut to fit
  FixedText<260> path;                     // directory prefix + name
  FixedText<20> timeText;                  // composed by the search run
  FixedText<30> detail;                    // composed by the search run
};

struct AllItemsFileResult {
  FixedText<Edition::fileNameWidth> name;  // the file's name as listed, cut to fit
  FixedText<260> path;                     // directory prefix + name
};

using HelpResults = ResultTable<HelpResult, 200>;
using NoteResults = ResultTable<NoteResult, 200>;
using AllItemsFileResults = ResultTable<AllItemsFileResult, 200>;

// Each walks the tree below `root` ("\" for the whole device) depth first and
// appends its hits to `results` (the caller sets the count to 0), stopping
// when the table is full. `query` is the searcher's own buffer of 30 units
// holding 1 to 29; with Match Case off (`matchCase` false) it is folded to
// upper case in place. `typedQuery` is the query as typed, for the content
// tests.
void SearchHelpPages(HelpResults& results, bool matchCase, const char16_t* root, char16_t* query,
                     const FixedText<30>& typedQuery);
void SearchNotes(NoteResults& results, bool matchCase, const char16_t* root, char16_t* query);
void SearchAllItemFiles(AllItemsFileResults& results, bool matchCase, const char16_t* root, char16_t* query,
                        const FixedText<30>& typedQuery);
