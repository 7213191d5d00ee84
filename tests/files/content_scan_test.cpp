#include "search/files/content_scan.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/matching.h"
#include "tests/files/file_search_support.h"
#include "tests/support/test_device.h"

namespace {

// The answer of reading the text whole, plus a zero byte.
int WholeText(const std::string& text, const std::u16string& pattern) {
  const std::string terminated = text + '\0';
  return FindTextInBytes(terminated.c_str(), pattern.c_str());
}

// Feeds `text` to `search` in reads of random sizes (short reads included).
int InChunks(ChunkedTextSearch& search, const std::string& text, std::mt19937& random) {
  search.Restart();
  std::size_t at = 0;
  for (;;) {
    const std::span<char> space = search.Space();
    std::size_t count = std::min(space.size(), text.size() - at);
    if (count > 1) count = std::uniform_int_distribution<std::size_t>(1, count)(random);
    std::memcpy(space.data(), text.data() + at, count);
    at += count;
    switch (search.Take(count)) {
      case ChunkedTextSearch::Step::Found:
        return 0;
      case ChunkedTextSearch::Step::Ended:
        return 1;
      case ChunkedTextSearch::Step::More:
        break;
    }
  }
}

TEST(ChunkedTextSearch, AgreesWithFindTextInBytesOnRandomTexts) {
  std::mt19937 random(1601);
  // Few distinct bytes, so that partial and straddling matches are common;
  // zero bytes end texts, 0xE1 is the low byte of a pattern unit above 0xFF.
  const std::string bytes = std::string("aaab\xe1", 5) + std::string(1, '\0');
  const std::u16string units = {u'a', u'a', u'b', u'\u01e1', u'\u0161', u'\u0100', u'c'};
  std::uniform_int_distribution<std::size_t> pickByte(0, bytes.size() - 1);
  std::uniform_int_distribution<std::size_t> pickUnit(0, units.size() - 1);
  std::uniform_int_distribution<int> textLength(0, 300);
  std::uniform_int_distribution<int> patternLength(0, 7);
  const std::size_t chunkSizes[] = {1, 2, 3, 4, 5, 7, 8, 13, 64, kMaxChunkBytes};
  int found = 0;
  int notFound = 0;
  for (int round = 0; round < 3000; ++round) {
    std::u16string pattern;
    for (int i = patternLength(random); i > 0; --i) pattern.push_back(units[pickUnit(random)]);
    std::string text;
    // Mostly texts without a zero byte, so that long texts are scanned.
    const bool zeros = round % 4 == 0;
    for (int i = textLength(random); i > 0; --i) {
      char byte = bytes[pickByte(random)];
      if (byte == '\0' && !zeros) byte = 'a';
      text.push_back(byte);
    }
    const int expected = WholeText(text, pattern);
    (expected == 0 ? found : notFound) += 1;
    for (std::size_t chunk : chunkSizes) {
      ChunkedTextSearch search(pattern, chunk);
      ASSERT_EQ(InChunks(search, text, random), expected)
          << "round " << round << ", chunk " << chunk << ", text size " << text.size();
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(found, 300);
  EXPECT_GT(notFound, 300);
}

TEST(ChunkedTextSearch, EdgeCases) {
  std::mt19937 random(7);
  struct Case {
    const char* why;
    std::string text;
    std::u16string pattern;
    std::size_t chunk;
    int expected;
  } cases[] = {
      {"straddles two chunks", "xxxHello", u"Hello", 4, 0},
      {"straddles many chunks", "xHello", u"Hello", 1, 0},
      {"stops at the first zero byte", std::string("ab\0cd", 5), u"cd", 2, 1},
      {"a zero byte inside a would-be match", std::string("Hel\0lo", 6), u"Hello", 3, 1},
      {"a pattern unit with a zero low byte never matches", std::string("a\0", 2), u"a\u0100", 8, 1},
      {"the empty pattern occurs in the empty text", "", u"", 1, 0},
      {"no pattern in the empty text", "", u"a", 1, 1},
      {"case counts", "hello", u"Hello", 2, 1},
      {"a unit matches by its low byte", "\x61", u"\u0161", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(WholeText(c.text, c.pattern), c.expected);
    ChunkedTextSearch search(c.pattern, c.chunk);
    EXPECT_EQ(InChunks(search, c.text, random), c.expected);
  }
}

class PageContent : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()); }
  std::filesystem::path Host(const std::string& name) const { return device_.Fs() / name; }
  int Find(const std::u16string& path, std::u16string_view pattern) {
    ChunkedTextSearch search(pattern);
    return FindTextInFile(path.c_str(), search);
  }

  testing_support::TestDevice device_;
};

TEST_F(PageContent, OnlyRegularFilesAreRead) {
  file_search_test::WriteHostFile(Host("page.htm"), "<b>Contacts</b>");
  std::filesystem::create_directories(Host("folder.htm"));
  ASSERT_EQ(::mkfifo(Host("x.htm").c_str(), 0644), 0);
  EXPECT_EQ(Find(u"\\page.htm", u"Contacts"), 0);
  EXPECT_EQ(Find(u"\\page.htm", u"contacts"), 1);
  EXPECT_EQ(Find(u"\\x.htm", u"Contacts"), 1);  // neither blocks nor matches
  EXPECT_EQ(Find(u"\\folder.htm", u""), 1);
  EXPECT_EQ(Find(u"\\missing.htm", u""), 1);
}

// A page larger than the buffer: the match straddles the first two chunks.
TEST_F(PageContent, MatchAcrossTheChunkBoundary) {
  std::string page(kMaxChunkBytes - 3, 'a');
  page += "Contacts";
  page += std::string(kMaxChunkBytes, 'b');
  file_search_test::WriteHostFile(Host("long.htm"), page);
  EXPECT_EQ(Find(u"\\long.htm", u"Contacts"), 0);
  EXPECT_EQ(Find(u"\\long.htm", u"abb"), 1);  // never spelled so
  EXPECT_EQ(Find(u"\\long.htm", u"sbbb"), 0);
}

// A sparse page of 1 GiB: the scan stops at the hole's first zero byte and
// memory stays far below the page's size.
TEST_F(PageContent, LargeSparsePageKeepsMemoryBounded) {
  constexpr off_t kSize = off_t{1} << 30;
  const auto makeSparse = [&](const std::string& name, const std::string& start, const std::string& end) {
    file_search_test::WriteHostFile(Host(name), start);
    std::filesystem::resize_file(Host(name), kSize);
    std::fstream(Host(name), std::ios::in | std::ios::out | std::ios::binary).seekp(kSize - 8) << end;
  };
  makeSparse("early.htm", "<b>Contacts</b>", "");
  makeSparse("late.htm", "<b>", "Contacts");
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(Find(u"\\early.htm", u"Contacts"), 0);
  EXPECT_EQ(Find(u"\\late.htm", u"Contacts"), 1);
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);  // KiB
}

}  // namespace
