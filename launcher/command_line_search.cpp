#include "launcher/command_line_search.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/query_buffer.h"
#include "core/detect_phone.h"
#include "core/options.h"
#include "core/program_dir.h"
#include "search/run/result_tables.h"
#include "search/run/search_run.h"
#include "core/type_list.h"
#include "host/device/device_reader.h"
#include "host/fixtures/default_device.h"

namespace {

struct SearchRequest {
  std::optional<std::string> device;
  std::string kind;
  bool matchCase = false;
  std::string query;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", Edition::programName.data(), message.c_str());
  return 2;
}

std::optional<SearchRequest> ParseArguments(int argc, char** argv, std::string& error) {
  SearchRequest request;
  bool haveKind = false, haveQuery = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--device" || arg == "--search") {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      (arg == "--device" ? request.device.emplace() : request.kind) = argv[++i];
      haveKind = haveKind || arg == "--search";
    } else if (arg == "--match-case") {
      request.matchCase = true;
    } else if (!haveQuery && (arg.empty() || arg[0] != '-' || arg == "-" || arg == "--")) {
      if (arg == "--") {
        if (i + 1 >= argc) break;
        ++i;
      }
      request.query = argv[i];
      haveQuery = true;
    } else {
      error = "unexpected argument: " + std::string(arg);
      return std::nullopt;
    }
  }
  if (!haveKind || !haveQuery) {
    error = "usage: " + std::string(Edition::programName) + " [--device DIR] --search KIND [--match-case] QUERY";
    return std::nullopt;
  }
  return request;
}

std::optional<ItemKind> KindFromText(const std::u16string& text) {
  for (const auto& entry : TypeList())
    if (entry.text == text) return entry.kind;
  return std::nullopt;
}

// Prints rows as they come; a tab or line break inside a text becomes a blank.
class StandardOutputSink : public RowSink {
 public:
  void ClearRows() override {}
  void SetRowCountHint(int) override {}
  void AddResultRow(int, const char16_t* subjectText, const char16_t* attributeText) override {
    std::string line = Printable(subjectText) + '\t' + Printable(attributeText) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }

 private:
  static std::string Printable(const char16_t* text) {
    std::string utf8 = Utf16ToUtf8(text);
    for (char& c : utf8)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return utf8;
  }
};

}  // namespace

bool IsCommandLineSearch(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--search") return true;
  return false;
}

int RunCommandLineSearch(int argc, char** argv) {
  std::string error;
  auto request = ParseArguments(argc, argv, error);
  if (!request) return Fail(error);
  auto kindText = Utf8ToUtf16(request->kind);
  auto query = Utf8ToUtf16(request->query);
  if (!kindText || !query) return Fail("arguments must be UTF-8");

  std::optional<std::filesystem::path> path =
      request->device ? std::optional<std::filesystem::path>(*request->device) : host::DefaultDevicePath(Edition::programName, error);
  if (!path) return Fail(error);
  auto device = host::OpenDevice(*path, error);
  if (!device) return Fail(error);
  host::SetCurrentDevice(std::move(*device));

  FindProgramDir();
  EmptyResultTables();
  LoadOptions();
  HasPhone = DecideHasPhone();
  const auto kind = KindFromText(*kindText);
  if (!kind) return Fail("this edition or device offers no kind \"" + request->kind + "\"");

  // The Find box holds at most 29 characters of the query.
  FixedText<kQueryUnits> findText;
  findText.Assign(*query);
  searchState.searchedKind = *kind;
  if (findText.Empty()) return 0;
  matchCase = request->matchCase ? 1 : 0;
  StandardOutputSink sink;
  RunSearch(*kind, findText.Data(), sink);
  std::fflush(stdout);
  return 0;
}
