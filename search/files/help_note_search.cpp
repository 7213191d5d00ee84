#include "search/files/help_note_search.h"

#include <optional>

#include "core/matching.h"
#include "search/files/content_scan.h"
#include "search/files/file_walk.h"

namespace {

using file_walk::FoldedName;
using file_walk::FoldedQuery;

template <typename Table>
void AddEntry(Table& table, file_walk::WalkedFile& file) {
  auto& entry = table.Next();
  entry = {};
  entry.name.Assign(file.Name());
  entry.path.Assign(file.Path());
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
  bool asTyped;
  FoldedName folded;
  const char16_t* name;

  Candidate(const char16_t* listed, bool matchCase)
      : asTyped(matchCase), name(asTyped ? listed : folded.Fold(listed)) {}

  // The query of a name test: with Match Case on the typed copy when the
  // search has one, else the searcher's own copy folded.
  const char16_t* Query(FoldedQuery& query, const char16_t* typedQuery) const {
    return asTyped ? typedQuery : query.Folded();
  }
};

enum class PageTest { NotAPage, Matched, NotMatched };

// A page (".htm") matches by name, or else, opened, by its content.
PageTest TestPage(const Candidate& candidate, file_walk::WalkedFile& file, FoldedQuery& query, ContentTest& content) {
  if (EndsWith(candidate.name, candidate.asTyped ? u".htm" : u".HTM") == 0) return PageTest::NotAPage;
  if (FindText(candidate.name, candidate.Query(query, content.TypedQuery())) == 0) return PageTest::Matched;
  return content.Matches(file.Path().data()) ? PageTest::Matched : PageTest::NotMatched;
}

}  // namespace

void SearchHelpPages(HelpResults& results, bool matchCase, const char16_t* root, char16_t* query,
                     const FixedText<30>& typedQuery) {
  FoldedQuery folded(query);
  ContentTest content(typedQuery);
  file_walk::WalkFiles(
      root, results, [] {},
      [&](file_walk::WalkedFile& file) {
        if (TestPage(Candidate(file.Name(), matchCase), file, folded, content) == PageTest::Matched)
          AddEntry(results, file);
      });
}

void SearchNotes(NoteResults& results, bool matchCase, const char16_t* root, char16_t* query) {
  FoldedQuery folded(query);
  file_walk::WalkFiles(
      root, results, [] {},
      [&](file_walk::WalkedFile& file) {
        const Candidate candidate(file.Name(), matchCase);
        if (EndsWith(candidate.name, candidate.asTyped ? u".pwi" : u".PWI") == 0) return;
        if (FindText(candidate.name, candidate.Query(folded, folded.AsGiven())) != 0) return;
        AddEntry(results, file);
      });
}

void SearchAllItemFiles(AllItemsFileResults& results, bool matchCase, const char16_t* root, char16_t* query,
                        const FixedText<30>& typedQuery) {
  FoldedQuery folded(query);
  ContentTest content(typedQuery);
  file_walk::WalkFiles(
      root, results, [] {},
      [&](file_walk::WalkedFile& file) {
        const Candidate candidate(file.Name(), matchCase);
        switch (TestPage(candidate, file, folded, content)) {
          case PageTest::Matched:
            AddEntry(results, file);
            return;
          case PageTest::NotMatched:
            return;
          case PageTest::NotAPage:
            if (FindText(candidate.name, candidate.Query(folded, content.TypedQuery())) == 0) AddEntry(results, file);
            return;
        }
      });
}
