#include "launcher/command_line_search.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/query_buffer.h"
#include "core/detect_phone.h"
#include "core/options.h"
#include "core/program_dir.h"
#include "search/run/item_kinds.h"
#include "search/run/result_tables.h"
#include "search/run/search_run.h"
#include "search/run/type_list.h"
#include "host/fixtures/default_device.h"
#include "host/device_reader/device_reader.h"
#include "host/fs/host_path.h"
#include "launcher/cut_notice.h"
#include "launcher/json_row_printer.h"
#include "launcher/kind_names.h"
#include "launcher/option_fields.h"
#include "launcher/options_file_warning.h"
#include "launcher/text_row_printer.h"
#include "host/store/common/store_check.h"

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
// as the main dialog does at start-up.
bool StartOnDevice(const CommandLine& line, std::string& error) {
  const auto path = line.device ? std::optional<std::filesystem::path>(*line.device)
                                : host::DefaultDevicePath(Edition::programName, error);
  if (!path) return false;
  auto device = host::OpenDevice(*path, error);
  if (!device) return false;
  host::SetCurrentDevice(std::move(*device));
  FindProgramDir();
  EmptyResultTables();
  LoadOptions();
  WarnOfOtherEditionsOptions();
  HasPhone = DecideHasPhone();
  return true;
}

std::string UnknownKind(const std::string& kind) {
  if (Edition::hasPhoneKinds && KindNamed(kind, TypeListWithPhone()))
    return "the kind \"" + kind + "\" needs a device with a phone; this device offers " + KindNames(TypeList());
  return "no kind \"" + kind + "\"; this edition offers on this device " + KindNames(TypeList());
}

}  // namespace

int RunCommandLineSearch(const CommandLine& line) {
  std::string error;
  const auto query = Utf8ToUtf16(line.query);
  if (!query) return Fail("the query is not UTF-8");
  if (!StartOnDevice(line, error)) return Fail(error);
  const auto kind = KindNamed(line.kind, TypeList());
  if (!kind) return Fail(UnknownKind(line.kind));
  for (const auto& setting : line.optionSettings)
    if (!SetOptionField(setting, error)) return Fail(error);
  if (SearchesTheStores(*kind)) {
    if (const auto fault = host::StoreFault(host::CurrentDevice().StorePath())) return Fail(*fault);
  }

  // The Find box holds at most 29 characters of the query.
  FixedText<kQueryUnits> findText;
  findText.Assign(*query);
  searchState.searchedKind = *kind;
  if (findText.Empty()) return 0;
  matchCase = line.matchCase ? 1 : 0;
  const auto controls = isatty(STDOUT_FILENO) ? ControlCharacters::Escaped : ControlCharacters::AsTheyAre;
  TextRowPrinter text(stdout, controls);
  JsonRowPrinter json(*kind, stdout);
  RunSearch(*kind, findText.Data(), line.json ? static_cast<RowSink&>(json) : text);
  std::fflush(stdout);
  PrintCutNotices(*kind, stderr);
  return 0;
}

int ShowStoredOptions(const CommandLine& line) {
  std::string error;
  if (!StartOnDevice(line, error)) return Fail(error);
  PrintOptionFields(stdout);
  return 0;
}

int PrintHelp(const CommandLine& line) {
  PrintOptionsHelp(stdout);
  std::string error;
  if (StartOnDevice(line, error)) {
    std::printf("\nkinds on this device (any case; \"-\" or \"_\" for a blank): %s\n", KindNames(TypeList()).c_str());
  } else {
    std::printf("\nkinds (any case; \"-\" or \"_\" for a blank): %s\n", KindNames(TypeListWithoutPhone()).c_str());
    if constexpr (Edition::hasPhoneKinds) std::printf("on a device with a phone also: SMS, Phone Call\n");
  }
  std::printf("options for --option and --show-options: see %s --show-options\n", Program().c_str());
  return 0;
}
