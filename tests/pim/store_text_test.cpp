// Texts of store.db read as UTF-16: our conversion against SQLite's own.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/store/common/store_text.h"

namespace {

// What SQLite makes of `bytes` stored as UTF-8 text when asked for UTF-16.
class SqliteConversion {
 public:
  // One statement serves all conversions: it returns its bound parameter, so no table is needed.
  SqliteConversion() {
    sqlite3_open(":memory:", &db_);
    sqlite3_prepare_v2(db_, "SELECT ?1", -1, &select_, nullptr);
  }
  ~SqliteConversion() {
    // The statement goes first, as sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }

  std::u16string Of(const std::string& bytes) {
    // A statement that has been stepped must be reset before a new value can be bound to it.
    sqlite3_reset(select_);
    // The length is passed so that zero bytes inside the text count as part of it, and
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(select_, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) != SQLITE_ROW) return u"<no row>";
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(select_, 0));
    // Asked for after sqlite3_column_text16, which has by then converted the value. The size is in
    // bytes, two to a unit.
    const auto units = static_cast<std::size_t>(sqlite3_column_bytes16(select_, 0)) / 2;
    return text ? std::u16string(text, units) : std::u16string();
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

std::u16string Ours(const std::string& bytes) {
  std::u16string out;
  host::AppendStoreText({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, out);
  return out;
}

TEST(StoreText, ReadsAsSqliteReadsIt) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  // The expected value is whatever SQLite gives, not what strict UTF-8 decoding would. For C3 A9
  // A9 A9 the value grows by six bits a byte, 3, 233, 14953, 957033, and ends above U+FFFF as a
  // surrogate pair.
  const Case cases[] = {
      {"", "empty"},
      {"Ann Lee", "ASCII"},
      {"caf\xc3\xa9 \xe2\x82\xac", "two- and three-byte sequences"},
      {"\xf0\x9f\x98\x80", "a character above U+FFFF becomes a surrogate pair"},
      {"\xed\xa0\x80", "an encoded surrogate is U+FFFD"},
      {"\xef\xbf\xbe", "a non-character is U+FFFD"},
      {"\xc0\x80", "an overlong zero is U+FFFD"},
      {"\x80\xbf", "stray continuation bytes stand for themselves"},
      {"\xe2\x82", "a sequence cut short"},
      {"\xc3\xa9\xa9\xa9", "a lead byte takes every continuation byte after it"},
      {"\xf7\xbf\xbf\xbf", "past U+10FFFF"},
      {"\xfc\x84\x80\x80\x80\x80", "six-byte forms"},
      {"\xfe\xff", "bytes no form begins with"},
      {std::string("a\0b", 3), "a zero byte inside the text"},
  };
  SqliteConversion sqlite;
  for (const auto& c : cases) EXPECT_EQ(Ours(c.bytes), sqlite.Of(c.bytes)) << c.why;
}

TEST(StoreText, RandomBytesReadAsSqliteReadsThem) {
  // Mostly bytes at or above 0x80, where the forms and their faults are.
  std::mt19937 random(20081224);
  std::uniform_int_distribution<int> length(0, 12), byte(0, 255), high(0x80, 0xFF);
  SqliteConversion sqlite;
  for (int i = 0; i < 20000; ++i) {
    std::string bytes;
    // A quarter of the bytes are drawn from the whole range and the rest from 0x80 up, so about
    // seven in eight are high.
    for (int n = length(random); n > 0; --n)
      bytes.push_back(static_cast<char>(byte(random) < 64 ? byte(random) : high(random)));
    ASSERT_EQ(Ours(bytes), sqlite.Of(bytes)) << "case " << i;
  }
}

// Runs of eight ASCII bytes or more are converted a word at a time: what
// stands on either side of such a run, or cuts it short, must read the same.
TEST(StoreText, AsciiRunsReadAsSqliteReadsThem) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  // "Harbor S" is exactly eight bytes, so what follows it starts on a word boundary. "Harbor
  // Street 42" has 16 bytes, and the version with one digit leaves a rest of seven.
  const Case cases[] = {
      {"Harbor Street 42", "a run of two whole words and no rest"},
      {"Harbor Street 4", "a run and a rest shorter than a word"},
      {"Harbor S\xc3\xa9", "a sequence right after a run"},
      {"\xc3\xa9Harbor Street", "a sequence before a run"},
      {"Harbor\xc3\xa9Street 42 Leeds", "a sequence inside the first word"},
      {"Harbor S\xe2\x82", "a sequence cut short after a run"},
      {"Harbor S\x80\xbfStreet 4", "stray continuation bytes between runs"},
      {std::string("Harbor\0Street 42", 16), "a zero byte inside a run"},
  };
  SqliteConversion sqlite;
  for (const auto& c : cases) EXPECT_EQ(Ours(c.bytes), sqlite.Of(c.bytes)) << c.why;

  std::mt19937 random(20081225);
  std::uniform_int_distribution<int> length(0, 40), ascii(0, 0x7F), high(0x80, 0xFF), choice(0, 15);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes;
    // About one byte in sixteen is high, so ASCII runs often exceed a word, and up to 40 bytes
    // allow five words. Zero bytes occur too, as ascii starts at 0.
    for (int n = length(random); n > 0; --n)
      bytes.push_back(static_cast<char>(choice(random) == 0 ? high(random) : ascii(random)));
    ASSERT_EQ(Ours(bytes), sqlite.Of(bytes)) << "case " << i;
  }
}

TEST(StoreText, AppendsToWhatIsThere) {
  std::u16string out = u"x";
  // The three bytes are "y" and the two of "é"; the "x" already there must stay in front.
  host::AppendStoreText({reinterpret_cast<const unsigned char*>("y\xc3\xa9"), 3}, out);
  EXPECT_EQ(out, u"xy\u00e9");
}

}  // namespace
