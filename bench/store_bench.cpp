// Micro-benchmarks of reading store.db the way the PIM store does.
//
//   StoreText        a stored UTF-8 text to UTF-16 by AppendStoreText, beside
//                    SQLite's own conversion of the same column
//   RowsInOrder      a folder's rows walked by one statement in id order,
//                    beside one lookup by id per row
//   BlobOpen         a message's MIME stream opened anew for each message,
//                    beside one handle moved from row to row (BlobReopen)
//   StoreTextReused  the same conversion into one string reused from item to
//                    item, as a search's strings are now
//   MimeCut*         the recipients cut and the content start of a 5 kB MIME
//                    text: over a copy of its bytes as 16-bit units (as
//                    before), beside over the bytes as read
//   Field*           an email's 80-unit subject tested as before (a copy,
//                    CharUpper, FindText) and as now (ContainsFoldedText)
//   Property*        a PIM property's text and phone tests: a folded working
//                    copy then FindText / FindPhoneText (as before), beside
//                    PropertyMatch folding as it compares

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "core/matching.h"
#include "core/options.h"
#include "host/store/common/store_text.h"
#include "platform/text_case.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"
#include "search/messages/mime_text.h"
#include "search/pim/phone_match.h"
#include "search/pim/property_match.h"

namespace {

constexpr const char* kText = "Dana Miller, 42 Harbor Street, Leeds; dana.miller@northwind.example.com";

// An in-memory table of `rows` rows of one text column.
class Table {
 public:
  explicit Table(int64_t rows) {
    sqlite3_open(":memory:", &db_);
    sqlite3_exec(db_, "CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT); BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO t (text) VALUES (?1)", -1, &insert, nullptr);
    for (int64_t i = 0; i < rows; ++i) {
      sqlite3_bind_text(insert, 1, kText, -1, SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  ~Table() { sqlite3_close(db_); }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    return statement;
  }

 private:
  sqlite3* db_ = nullptr;
};

void BM_StoreTextOurs(benchmark::State& state) {
  Table table(1);
  sqlite3_stmt* row = table.Prepare("SELECT text FROM t");
  sqlite3_step(row);
  for (auto _ : state) {
    std::u16string out;
    const auto* bytes = sqlite3_column_text(row, 0);
    host::AppendStoreText({bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))}, out);
    benchmark::DoNotOptimize(out.data());
  }
  sqlite3_finalize(row);
}
BENCHMARK(BM_StoreTextOurs);

void BM_StoreTextSqlite(benchmark::State& state) {
  Table table(1);
  sqlite3_stmt* row = table.Prepare("SELECT text FROM t");
  for (auto _ : state) {
    // A new row each time, as each item is: SQLite converts again.
    sqlite3_reset(row);
    sqlite3_step(row);
    const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(row, 0));
    std::u16string out(units, static_cast<std::size_t>(sqlite3_column_bytes16(row, 0)) / 2);
    benchmark::DoNotOptimize(out.data());
  }
  sqlite3_finalize(row);
}
BENCHMARK(BM_StoreTextSqlite);

void BM_StoreTextOursNewRow(benchmark::State& state) {
  Table table(1);
  sqlite3_stmt* row = table.Prepare("SELECT text FROM t");
  for (auto _ : state) {
    sqlite3_reset(row);
    sqlite3_step(row);
    std::u16string out;
    const auto* bytes = sqlite3_column_text(row, 0);
    host::AppendStoreText({bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))}, out);
    benchmark::DoNotOptimize(out.data());
  }
  sqlite3_finalize(row);
}
BENCHMARK(BM_StoreTextOursNewRow);

// An in-memory table of `rows` rows of a 5 kB BLOB each.
class BlobTable {
 public:
  explicit BlobTable(int64_t rows) {
    sqlite3_open(":memory:", &db_);
    sqlite3_exec(db_, "CREATE TABLE m (id INTEGER PRIMARY KEY, mime BLOB); BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO m (mime) VALUES (zeroblob(5000))", -1, &insert, nullptr);
    for (int64_t i = 0; i < rows; ++i) {
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  ~BlobTable() { sqlite3_close(db_); }
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

void BM_BlobOpen(benchmark::State& state) {
  const int64_t rows = state.range(0);
  BlobTable table(rows);
  char piece[1024];
  for (auto _ : state) {
    for (int64_t id = 1; id <= rows; ++id) {
      sqlite3_blob* blob = nullptr;
      sqlite3_blob_open(table.Handle(), "main", "m", "mime", id, 0, &blob);
      sqlite3_blob_read(blob, piece, sizeof piece, 0);
      sqlite3_blob_close(blob);
    }
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BlobOpen)->Arg(1000);

void BM_BlobReopen(benchmark::State& state) {
  const int64_t rows = state.range(0);
  BlobTable table(rows);
  char piece[1024];
  sqlite3_blob* blob = nullptr;
  sqlite3_blob_open(table.Handle(), "main", "m", "mime", 1, 0, &blob);
  for (auto _ : state) {
    for (int64_t id = 1; id <= rows; ++id) {
      sqlite3_blob_reopen(blob, id);
      sqlite3_blob_read(blob, piece, sizeof piece, 0);
    }
  }
  sqlite3_blob_close(blob);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BlobReopen)->Arg(1000);

void BM_StoreTextReused(benchmark::State& state) {
  Table table(1);
  sqlite3_stmt* row = table.Prepare("SELECT text FROM t");
  std::u16string out;
  for (auto _ : state) {
    sqlite3_reset(row);
    sqlite3_step(row);
    out.clear();
    const auto* bytes = sqlite3_column_text(row, 0);
    host::AppendStoreText({bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))}, out);
    benchmark::DoNotOptimize(out.data());
  }
  sqlite3_finalize(row);
}
BENCHMARK(BM_StoreTextReused);

void BM_RowsInOrder(benchmark::State& state) {
  const int64_t rows = state.range(0);
  Table table(rows);
  sqlite3_stmt* walk = table.Prepare("SELECT text, id FROM t WHERE id >= ?1 ORDER BY id");
  for (auto _ : state) {
    sqlite3_reset(walk);
    sqlite3_bind_int64(walk, 1, 1);
    int64_t seen = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) seen += sqlite3_column_int64(walk, 1);
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  sqlite3_finalize(walk);
}
BENCHMARK(BM_RowsInOrder)->Arg(10000);

void BM_RowsByLookup(benchmark::State& state) {
  const int64_t rows = state.range(0);
  Table table(rows);
  sqlite3_stmt* lookup = table.Prepare("SELECT text FROM t WHERE id = ?1");
  for (auto _ : state) {
    int64_t seen = 0;
    for (int64_t id = 1; id <= rows; ++id) {
      sqlite3_reset(lookup);
      sqlite3_bind_int64(lookup, 1, id);
      if (sqlite3_step(lookup) == SQLITE_ROW) ++seen;
    }
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  sqlite3_finalize(lookup);
}
BENCHMARK(BM_RowsByLookup)->Arg(10000);

// A contact's 70-unit text and number, tested for a query they do not hold
// with Match Case off.
const std::u16string kProperty(u"Dana Miller, 42 Harbor Street, Leeds; dana.miller@northwind.example.com");
const std::u16string kNumber(u"+44 (113) 496-0732");

void BM_PropertyCopyThenFind(benchmark::State& state) {
  std::u16string work;
  for (auto _ : state) {
    work.assign(kProperty);
    CharUpper(work.data(), work.size());
    benchmark::DoNotOptimize(FindText(work.c_str(), u"ZZQ"));
  }
}
BENCHMARK(BM_PropertyCopyThenFind);

void BM_PropertyFoldedMatch(benchmark::State& state) {
  PropertyMatch match(/*matchCase=*/false);
  for (auto _ : state) benchmark::DoNotOptimize(match.ContainsText(kProperty, u"ZZQ"));
}
BENCHMARK(BM_PropertyFoldedMatch);

void BM_PropertyPhoneCopyThenFind(benchmark::State& state) {
  std::u16string work;
  for (auto _ : state) {
    work.assign(kNumber);
    CharUpper(work.data(), work.size());
    benchmark::DoNotOptimize(FindPhoneText(work.c_str(), u"ZZQ"));
  }
}
BENCHMARK(BM_PropertyPhoneCopyThenFind);

void BM_PropertyPhoneFoldedMatch(benchmark::State& state) {
  PropertyMatch match(/*matchCase=*/false);
  for (auto _ : state) benchmark::DoNotOptimize(match.ContainsPhone(kNumber, u"ZZQ"));
}
BENCHMARK(BM_PropertyPhoneFoldedMatch);

// A message's MIME text as the email search reads it: headers, a blank
// line, then 5 kB of content.
std::string MimeText() {
  std::string mime =
      "From: Dana Miller <dana@northwind.example.com>\r\nTo: Ann Lee <ann@example.com>\r\n"
      "Subject: Harbor Street\r\nContent-Type: text/plain\r\n\r\n";
  while (mime.size() < 5000) mime += "The quarterly figures for the harbor office are attached. ";
  return mime;
}

const std::u16string kSubject(u"Re: quarterly figures for the harbor office, with the notes from the meeting ...");

void BM_FieldCopyThenFind(benchmark::State& state) {
  for (auto _ : state) {
    std::u16string copy = kSubject;
    benchmark::DoNotOptimize(FieldMatches(/*matchCase=*/false, copy.data(), u"ZZQ"));
  }
}
BENCHMARK(BM_FieldCopyThenFind);

void BM_FieldFoldedText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ContainsFoldedText(kSubject.c_str(), u"ZZQ", true));
}
BENCHMARK(BM_FieldFoldedText);

void BM_MimeCutUnits(benchmark::State& state) {
  const std::string mime = MimeText();
  std::u16string units(mime.size(), u'\0');
  for (auto _ : state) {
    for (std::size_t i = 0; i < mime.size(); ++i) units[i] = static_cast<unsigned char>(mime[i]);
    benchmark::DoNotOptimize(CutRecipients(std::u16string_view(units)).size());
    benchmark::DoNotOptimize(ContentStart(std::u16string_view(units)));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mime.size()));
}
BENCHMARK(BM_MimeCutUnits);

void BM_MimeCutBytes(benchmark::State& state) {
  const std::string mime = MimeText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CutRecipients(std::string_view(mime)).size());
    benchmark::DoNotOptimize(ContentStart(std::string_view(mime)));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mime.size()));
}
BENCHMARK(BM_MimeCutBytes);

}  // namespace
