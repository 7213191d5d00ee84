#pragma once
// What the file search tests share: the globals put back after each test,
// the query buffers, host files made directly, and results as UTF-8 texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/options.h"
#include "core/query_buffer.h"
#include "core/search_state.h"
#include "tests/support/unprivileged.h"

namespace file_search_test {

// The options record the file tests search with (the File Name search
// changes it, as it changes the program's).
inline SearchOptions& TestOptions() {
  static SearchOptions options{};
  return options;
}

// Puts the tests' options record back.
class GlobalsGuard {
 public:
  GlobalsGuard() = default;
  ~GlobalsGuard() { TestOptions() = options_; }
  GlobalsGuard(const GlobalsGuard&) = delete;
  GlobalsGuard& operator=(const GlobalsGuard&) = delete;

 private:
  SearchOptions options_ = TestOptions();
};

// The searcher's own query buffer, and the typed copy the search run keeps
// for content tests.
struct Query {
  char16_t units[kQueryUnits] = {};
  FixedText<kQueryUnits> typed;
  explicit Query(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size() && i < kQueryLength; ++i) units[i] = text[i];
    typed.Assign(text);
  }
};

inline void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

template <std::size_t N>
std::string Text(const FixedText<N>& text) {
  return Utf16ToUtf8(text.View());
}

// Each entry's path, in table order.
template <typename Table>
std::vector<std::string> Paths(const Table& table) {
  std::vector<std::string> paths;
  for (int32_t i = 0; i < table.count; ++i) paths.push_back(Text(table.entries[i].path));
  return paths;
}

using testing_support::RunUnprivileged;

}  // namespace file_search_test
