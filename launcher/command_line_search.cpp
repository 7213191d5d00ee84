#include "launcher/command_line_search.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/detect_phone.h"
#include "core/options.h"
#include "core/program_dir.h"
#include "core/query_buffer.h"
#include "host/device_reader/device_reader.h"
#include "host/fixtures/default_device.h"
#include "host/fs/host_path.h"
#include "host/store/common/store_check.h"
#include "launcher/cut_notice.h"
#include "launcher/json_row_printer.h"
#include "launcher/kind_names.h"
#include "launcher/option_fields.h"
#include "launcher/options_file_warning.h"
#include "launcher/text_row_printer.h"
#include "search/run/item_kinds.h"
#include "search/run/result_tables.h"
#include "search/run/search_run.h"
#include "search/run/type_list.h"

namespace {

std::string Program() { return std::string(Edition::programName); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", Program().c_str(), message.c_str());
  return 2;
}

// The other edition's options file is read all the same, with a warning.
void WarnOfOtherEditionsOptions() {
  if (const auto warning = CheckOptionsFile())
    std::fprintf(stderr, "%s: %s\n", Program().c_str(), warning->text.c_str());
}

// Makes the device of `line` current and loads the program's state from it
// as the main dialog does at start-up: the options record into `options`,
// whether the device has a phone into `hasPhone`.
bool StartOnDevice(const CommandLine& line, SearchOptions& options, bool& hasPhone, std::string& error) {
  const auto path = line.device ? std::optional<std::filesystem::path>(*line.device)
                                : host::DefaultDevicePath(Edition::programName, error);
  if (!path) return false;
  auto device = host::OpenDevice(*path, error);
  if (!device) return false;
  host::SetCurrentDevice(std::move(*device));
  const ProgramDirText programDir = FindProgramDir();
  LoadOptions(options, programDir.View());
  WarnOfOtherEditionsOptions();
  hasPhone = DecideHasPhone();
  return true;
}

std::string UnknownKind(const std::string& kind, bool hasPhone) {
  if (Edition::hasPhoneKinds && KindNamed(kind, TypeListWithPhone()))
    return "the kind \"" + kind + "\" needs a device with a phone; this device offers " + KindNames(TypeList(hasPhone));
  return "no kind \"" + kind + "\"; this edition offers on this device " + KindNames(TypeList(hasPhone));
}

}  // namespace

int RunCommandLineSearch(const CommandLine& line) {
  std::string error;
  const auto query = Utf8ToUtf16(line.query);
  if (!query) return Fail("the query is not UTF-8");
  SearchOptions options{};
  bool hasPhone = false;
  if (!StartOnDevice(line, options, hasPhone, error)) return Fail(error);
  const auto kind = KindNamed(line.kind, TypeList(hasPhone));
  if (!kind) return Fail(UnknownKind(line.kind, hasPhone));
  for (const auto& setting : line.optionSettings)
    if (!SetOptionField(options, setting, error)) return Fail(error);
  if (SearchesTheStores(*kind)) {
    if (const auto fault = host::StoreFault(host::CurrentDevice().StorePath())) return Fail(*fault);
  }

  // The Find box holds at most 29 characters of the query.
  FixedText<kQueryUnits> findText;
  findText.Assign(*query);
  SearchState search;
  search.searchedKind = *kind;
  if (findText.Empty()) return 0;
  const auto tables = std::make_unique<ResultTables>();  // large: on the heap
  const auto controls = isatty(STDOUT_FILENO) ? ControlCharacters::Escaped : ControlCharacters::AsTheyAre;
  TextRowPrinter text(stdout, controls);
  JsonRowPrinter json(*kind, *tables, stdout);
  RunSearch({options, line.matchCase, hasPhone, search, *tables}, *kind, findText.Data(),
            line.json ? static_cast<RowSink&>(json) : text);
  std::fflush(stdout);
  PrintCutNotices(*kind, hasPhone, *tables, stderr);
  return 0;
}

int ShowStoredOptions(const CommandLine& line) {
  std::string error;
  SearchOptions options{};
  bool hasPhone = false;
  if (!StartOnDevice(line, options, hasPhone, error)) return Fail(error);
  PrintOptionFields(options, stdout);
  return 0;
}

int PrintHelp(const CommandLine& line) {
  PrintOptionsHelp(stdout);
  std::string error;
  SearchOptions options{};
  bool hasPhone = false;
  if (StartOnDevice(line, options, hasPhone, error)) {
    std::printf("\nkinds on this device (any case; \"-\" or \"_\" for a blank): %s\n",
                KindNames(TypeList(hasPhone)).c_str());
  } else {
    std::printf("\nkinds (any case; \"-\" or \"_\" for a blank): %s\n", KindNames(TypeListWithoutPhone()).c_str());
    if constexpr (Edition::hasPhoneKinds) std::printf("on a device with a phone also: SMS, Phone Call\n");
  }
  std::printf("options for --option and --show-options: see %s --show-options\n", Program().c_str());
  return 0;
}
