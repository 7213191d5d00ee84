/*
 * Does the program's work without a screen: a search printed row by row, the stored options, or
 * the help. The three entry points share StartOnDevice, which makes the device current and loads
 * the global state that the later steps use. RunCommandLineSearch then resolves the kind, applies
 * the option overrides, checks the store and only then searches. Its errors and those of
 * ShowStoredOptions end in Fail with exit code 2, while PrintHelp falls back to a general list
 * when no device opens.
 */
#include "launcher/command_line_search.h"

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
#include "launcher/json_row_printer.h"
#include "launcher/kind_names.h"
#include "launcher/option_fields.h"
#include "launcher/text_row_printer.h"
#include "host/store/common/store_check.h"

namespace {

std::string Program() { return std::string(Edition::programName); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", Program().c_str(), message.c_str());
  return 2;
}

using OtherEdition = EditionTraits<kEditionKind == EditionKind::Finder ? EditionKind::Legacy : EditionKind::Finder>;

// option.dat of the other edition's size is read as this edition's record
// all the same, but the user hears of it.
void WarnOfOtherEditionsOptions() {
  FixedText<270> path;
  path.Assign(ProgramDir.View());
  path.Append(u"\\option.dat");
  const auto hostPath = host::DevicePathToHost(path.View());
  std::error_code ec;
  if (!hostPath || std::filesystem::is_symlink(*hostPath, ec)) return;
  const auto size = std::filesystem::file_size(*hostPath, ec);
  // Size is the only sign of the other edition. When both records have the same size nothing can
  // be told from it, so no warning is given.
  if (ec || size != sizeof(OtherEdition::SearchOptions) || size == sizeof(SearchOptions)) return;
  std::fprintf(stderr, "%s: %s is %ju bytes, the size of %.*s's options; it is read as %s's %zu-byte options\n",
               Program().c_str(), hostPath->c_str(), static_cast<std::uintmax_t>(size),
               static_cast<int>(OtherEdition::programName.size()), OtherEdition::programName.data(),
               Program().c_str(), sizeof(SearchOptions));
}

// Makes the device of `line` current and loads the program's state from it
// as the main dialog does at start-up.
bool StartOnDevice(const CommandLine& line, std::string& error) {
  const auto path = line.device ? std::optional<std::filesystem::path>(*line.device)
                                : host::DefaultDevicePath(Edition::programName, error);
  if (!path) return false;
  auto device = host::OpenDevice(*path, error);
  if (!device) return false;
  // The device is made current before any state is loaded from it. The program folder comes next,
  // because the path of option.dat is built from ProgramDir.
  host::SetCurrentDevice(std::move(*device));
  FindProgramDir();
  EmptyResultTables();
  LoadOptions();
  WarnOfOtherEditionsOptions();
  HasPhone = DecideHasPhone();
  return true;
}

std::string UnknownKind(const std::string& kind) {
  // The list with phone kinds is tried first, so a kind that only lacks a phone gets a different
  // message from a misspelt one.
  if (Edition::hasPhoneKinds && KindNamed(kind, TypeListWithPhone()))
    return "the kind \"" + kind + "\" needs a device with a phone; this device offers " + KindNames(TypeList());
  return "no kind \"" + kind + "\"; this edition offers on this device " + KindNames(TypeList());
}

}  // namespace

int RunCommandLineSearch(const CommandLine& line) {
  std::string error;
  // Converted before the device is opened, so a bad query fails without touching it.
  const auto query = Utf8ToUtf16(line.query);
  if (!query) return Fail("the query is not UTF-8");
  if (!StartOnDevice(line, error)) return Fail(error);
  const auto kind = KindNamed(line.kind, TypeList());
  if (!kind) return Fail(UnknownKind(line.kind));
  // These must follow StartOnDevice: LoadOptions runs there, and overrides set earlier would not
  // be laid over the stored values.
  for (const auto& setting : line.optionSettings)
    if (!SetOptionField(setting, error)) return Fail(error);
  if (SearchesTheStores(*kind)) {
    if (const auto fault = host::StoreFault(host::CurrentDevice().StorePath())) return Fail(*fault);
  }

  // The Find box holds at most 29 characters of the query.
  FixedText<kQueryUnits> findText;
  findText.Assign(*query);
  searchState.searchedKind = *kind;
  // An empty query succeeds with no rows, but only after the checks above, so an unknown kind
  // still exits with 2.
  if (findText.Empty()) return 0;
  matchCase = line.matchCase ? 1 : 0;
  TextRowPrinter text(stdout);
  JsonRowPrinter json(*kind, stdout);
  // Both printers exist but just one receives the rows; the cast gives the two arms of the choice
  // the common type RowSink.
  RunSearch(*kind, findText.Data(), line.json ? static_cast<RowSink&>(json) : text);
  std::fflush(stdout);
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
  // A device that cannot be opened is no failure here: its error text is dropped and the exit code
  // stays 0.
  if (StartOnDevice(line, error)) {
    std::printf("\nkinds on this device (any case; \"-\" or \"_\" for a blank): %s\n", KindNames(TypeList()).c_str());
  } else {
    std::printf("\nkinds (any case; \"-\" or \"_\" for a blank): %s\n", KindNames(TypeListWithoutPhone()).c_str());
    if constexpr (Edition::hasPhoneKinds) std::printf("on a device with a phone also: SMS, Phone Call\n");
  }
  std::printf("options for --option and --show-options: see %s --show-options\n", Program().c_str());
  return 0;
}
