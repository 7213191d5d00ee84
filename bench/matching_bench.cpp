// Micro-benchmarks of the three comparisons the searches spend their time in.
//
//   FindText         names, subjects and property texts (UTF-16, short)
//   FindTextInBytes  page content (bytes), beside memmem on the same bytes
//   FindPhoneText    stored telephone numbers
//   ChunkedTextSearch  the page scan of the Help search, chunk by chunk
//   EmailContent     the email content test, folded copy then FindText
//                    beside one pass over the MIME bytes
//
// Every case searches a pattern that does not occur, so the whole text is
// scanned: the cost of a search that finds nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include <benchmark/benchmark.h>

#include "core/matching.h"
#include "platform/text_case.h"
#include "search/files/content_scan.h"
#include "search/messages/folded_search.h"
#include "search/pim/phone_match.h"

namespace {

// Deterministic text of words, never holding "zzq" (no word has a 'z').
std::string WordText(std::size_t bytes) {
  static constexpr const char* kWords[] = {"budget", "meeting", "notes",  "report", "contact", "the",
                                           "of",     "and",     "table",  "page",   "device",  "help",
                                           "phone",  "item",    "search", "call",   "mail",    "office"};
  std::string text;
  text.reserve(bytes + 16);
  uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    text += kWords[(state >> 16) % std::size(kWords)];
    text += ' ';
  }
  text.resize(bytes);
  return text;
}

std::u16string Widen(const std::string& text) { return {text.begin(), text.end()}; }

void BM_FindText(benchmark::State& state) {
  const std::u16string text = Widen(WordText(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text.c_str(), u"ZZQ"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_FindText)->Arg(16)->Arg(80)->Arg(500)->Arg(10240);

// A partial match at every other position: the restart after a near miss.
void BM_FindTextNearMisses(benchmark::State& state) {
  std::u16string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += u"ZZ";
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text.c_str(), u"ZZQ"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}
BENCHMARK(BM_FindTextNearMisses)->Arg(80)->Arg(10240);

// The email content test before and after: fold a copy in place then
// FindText, against one pass over the MIME bytes.
void BM_EmailContentFoldThenFind(benchmark::State& state) {
  const std::u16string text = Widen(WordText(static_cast<std::size_t>(state.range(0))));
  std::u16string copy;
  for (auto _ : state) {
    copy = text;
    CharUpper(copy.data());
    benchmark::DoNotOptimize(FindText(copy.c_str(), u"ZZQ"));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EmailContentFoldThenFind)->Arg(5 << 10);

void BM_EmailContentOnePass(benchmark::State& state) {
  const std::string bytes = WordText(static_cast<std::size_t>(state.range(0)));
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (auto _ : state) benchmark::DoNotOptimize(ContainsFoldedBytes(data, bytes.size(), u"ZZQ", true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EmailContentOnePass)->Arg(5 << 10);

void BM_FindTextInBytes(benchmark::State& state) {
  const std::string bytes = WordText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FindTextInBytes(bytes.c_str(), u"zzq"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FindTextInBytes)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);

// The C library on the same bytes, given their length (FindTextInBytes has to
// find the terminating zero byte itself).
void BM_Memmem(benchmark::State& state) {
  const std::string bytes = WordText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(::memmem(bytes.data(), bytes.size(), "zzq", 3));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Memmem)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);

// A scan for the pattern's first byte alone: what a search that skips with
// memchr (as grep does for a rare byte) costs when that byte never occurs.
void BM_MemchrFirstByte(benchmark::State& state) {
  const std::string bytes = WordText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(std::memchr(bytes.data(), 'z', bytes.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MemchrFirstByte)->Arg(64 << 10)->Arg(1 << 20);

// The page scan as the Help search runs it: each chunk copied into the
// search's buffer (as a file read would put it there), then taken.
void BM_ChunkedTextSearch(benchmark::State& state) {
  const std::string bytes = WordText(static_cast<std::size_t>(state.range(0)));
  ChunkedTextSearch search(u"zzq");
  for (auto _ : state) {
    search.Restart();
    std::size_t offset = 0;
    ChunkedTextSearch::Step step = ChunkedTextSearch::Step::More;
    while (step == ChunkedTextSearch::Step::More) {
      const std::span<char> space = search.Space();
      const std::size_t count = std::min(space.size(), bytes.size() - offset);
      std::memcpy(space.data(), bytes.data() + offset, count);
      offset += count;
      step = search.Take(count);
    }
    benchmark::DoNotOptimize(step);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ChunkedTextSearch)->Arg(64 << 10)->Arg(4 << 20);

void BM_FindPhoneText(benchmark::State& state) {
  const char16_t* numbers[] = {u"(555) 123-4567", u"+1 (425) 555-0100", u"555 0199", u"+44 20 7946 0958"};
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindPhoneText(numbers[k], u"9999"));
    k = (k + 1) % std::size(numbers);
  }
}
BENCHMARK(BM_FindPhoneText);

// The longest number the stripped copy keeps, and more.
void BM_FindPhoneTextLong(benchmark::State& state) {
  std::u16string number;
  while (number.size() < 120) number += u"(555) 123-4567 ";
  for (auto _ : state) benchmark::DoNotOptimize(FindPhoneText(number.c_str(), u"9999"));
}
BENCHMARK(BM_FindPhoneTextLong);

}  // namespace

BENCHMARK_MAIN();
