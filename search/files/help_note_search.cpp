#include "search/files/help_note_search.h"

#include <optional>

#include "core/matching.h"
#include "core/search_state.h"
#include "search/files/content_scan.h"
#include "search/files/file_walk.h"

ResultTable<HelpResult, 200> helpResults;
ResultTable<NoteResult, 200> noteResults;
ResultTable<AllItemsFileResult, 200> allItemsFileResults;

namespace {

using file_walk::FoldedName;
using file_walk::FoldedQuery;

template <typename Table>
void AddEntry(Table& table, const char16_t* name, std::u16string_view path) {
  auto& entry = table.Next();
  entry = {};
  entry.name.Assign(name);
  entry.path.Assign(path);
  table.Commit();
}

// The content test of pages against the query as typed. Its buffer is made
// at the first page that is opened, and serves every page of the walk.
class ContentTest {
 public:
  explicit ContentTest(const FixedText<30>& typedQuery) : typedQuery_(typedQuery) {}

  const char16_t* TypedQuery() const { return typedQuery_.CStr(); }

  bool Matches(const char16_t* path) {
    if (!search_) search_.emplace(typedQuery_.View());
    return FindTextInFile(path, *search_) == 0;
  }

 private:
  const FixedText<30>& typedQuery_;
  std::optional<ChunkedTextSearch> search_;
};

// The name to compare: the listed name as it is with Match Case on, an
// upper-cased copy with it off.
struct Candidate {
  bool asTyped = file_walk::MatchCaseOn();
  FoldedName folded;
  const char16_t* name;

  explicit Candidate(const char16_t* listed) : name(asTyped ? listed : folded.Fold(listed)) {}

  // The query of a name test: with Match Case on the typed copy when the
  // search has one, else the searcher's own copy folded.
  const char16_t* Query(FoldedQuery& query, const char16_t* typedQuery) const {
    return asTyped ? typedQuery : query.Folded();
  }
};

enum class PageTest { NotAPage, Matched, NotMatched };

// A page (".htm") matches by name, or else, opened, by its content.
PageTest TestPage(const Candidate& candidate, std::u16string_view path, FoldedQuery& query, ContentTest& content) {
  if (EndsWith(candidate.name, candidate.asTyped ? u".htm" : u".HTM") == 0) return PageTest::NotAPage;
  if (FindText(candidate.name, candidate.Query(query, content.TypedQuery())) == 0) return PageTest::Matched;
  return content.Matches(path.data()) ? PageTest::Matched : PageTest::NotMatched;
}

}  // namespace

void SearchHelpPages(const char16_t* root, char16_t* query) {
  FoldedQuery folded(query);
  ContentTest content(searchState.helpQueryCopy);
  file_walk::WalkFiles(root, helpResults, [] {}, [&](const char16_t* name, std::u16string_view path) {
    if (TestPage(Candidate(name), path, folded, content) == PageTest::Matched) AddEntry(helpResults, name, path);
  });
}

void SearchNotes(const char16_t* root, char16_t* query) {
  FoldedQuery folded(query);
  file_walk::WalkFiles(root, noteResults, [] {}, [&](const char16_t* name, std::u16string_view path) {
    const Candidate candidate(name);
    if (EndsWith(candidate.name, candidate.asTyped ? u".pwi" : u".PWI") == 0) return;
    if (FindText(candidate.name, candidate.Query(folded, folded.AsGiven())) != 0) return;
    AddEntry(noteResults, name, path);
  });
}

void SearchAllItemFiles(const char16_t* root, char16_t* query) {
  FoldedQuery folded(query);
  ContentTest content(searchState.allItemsQueryCopy);
  file_walk::WalkFiles(root, allItemsFileResults, [] {}, [&](const char16_t* name, std::u16string_view path) {
    const Candidate candidate(name);
    switch (TestPage(candidate, path, folded, content)) {
      case PageTest::Matched:
        AddEntry(allItemsFileResults, name, path);
        return;
      case PageTest::NotMatched:
        return;
      case PageTest::NotAPage:
        if (FindText(candidate.name, candidate.Query(folded, content.TypedQuery())) == 0)
          AddEntry(allItemsFileResults, name, path);
        return;
    }
  });
}
