// finder-device: makes device folders and brings data into them.
//
//   finder-device create DIR [--from FIXTURE.json] [--time-zone ZONE] [--phone]
//                            [--import FORMAT [OPTION...] FILE...]...
//   finder-device import DIR FORMAT [OPTION...] FILE|FOLDER...
//   finder-device sample DIR
//   finder-device restore DIR
//   finder-device --help | --version
//
// OPTION is --to DEVICE-PATH (files), --store NAME or --folder NAME (mail).
// A device made by create holds each edition's program in a folder of its
// own unless the fixture names a program file; making a device puts the
// user manual page beside each program file. A new device takes the host's
// time zone unless its fixture or --time-zone names one.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/device_reader/json_checks.h"
#include "host/device_reader/regular_file.h"
#include "host/fixtures/fixture.h"
#include "host/fixtures/new_device.h"
#include "host/fixtures/sample_device.h"
#include "host/fixtures/user_manual.h"
#include "host/import/import_stop.h"
#include "host/fs/open_beneath.h"
#include "host/time/civil_time.h"
#include "host/time/host_zone.h"
#include "tools/finder-device/import_command.h"

namespace {

namespace fs = std::filesystem;

// A fixture may carry whole files as base64; larger ones are refused.
constexpr std::size_t kMaxFixtureBytes = std::size_t{256} << 20;

constexpr const char* kUsage =
    "usage: finder-device create DIR [--from FIXTURE.json] [--time-zone ZONE] [--phone]\n"
    "                            [--import FORMAT [OPTION...] FILE...]...\n"
    "       finder-device import DIR FORMAT [OPTION...] FILE|FOLDER...\n"
    "       finder-device sample DIR\n"
    "       finder-device restore DIR\n"
    "       finder-device --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "create   makes the device DIR from FIXTURE.json (none: an empty device), then imports into it;\n"
    "         no device is left when anything fails\n"
    "import   imports into the device DIR in one transaction\n"
    "sample   makes the sample device\n"
    "restore  puts the device DIR back as it was before an import that was killed\n"
    "\n"
    "create's options (a key of the fixture wins over them):\n"
    "  --time-zone ZONE  the device's time zone, an IANA name (default: the host's, from TZ or\n"
    "                    /etc/localtime; UTC when the host names none)\n"
    "  --phone           a device with a phone (also given by --import sms-xml)\n"
    "\n"
    "OPTION: --to DEVICE-PATH (files), --store NAME, --folder NAME (mbox, maildir, eml)\n";

// The import formats, as the command line names them.
std::string FormatNames() {
  std::string names;
  for (const auto& format : host::ImportFormats()) names += (names.empty() ? "" : ", ") + std::string(format.name);
  return names;
}

// A command line that cannot be run: the usage on standard error.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// A command line that cannot be run, for the reason given in one line.
int BadCommandLine(const std::string& message) {
  std::fprintf(stderr, "finder-device: %s (see finder-device --help)\n", message.c_str());
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "finder-device: %s\n", message.c_str());
  return 1;
}

int UnknownFormat(std::string_view name) {
  std::fprintf(stderr, "finder-device: unknown import format \"%.*s\" (known: %s)\n", static_cast<int>(name.size()),
               name.data(), FormatNames().c_str());
  return 2;
}

// create's own arguments, which end an import group.
bool IsCreateOption(std::string_view arg) {
  return arg == "--import" || arg == "--from" || arg == "--time-zone" || arg == "--phone";
}

// The inputs and options of one import group, read from argv[i] on until
// the end or, when `inCreate`, an argument of create's own.
int ReadGroup(int argc, char** argv, int& i, finder_device::ImportGroup& group, bool inCreate) {
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (inCreate && IsCreateOption(arg)) break;
    std::string error;
    if (finder_device::ReadImportOption(argc, argv, i, group, error)) {
      if (!error.empty()) return BadCommandLine(error);
      continue;
    }
    if (arg.starts_with("--")) return BadCommandLine("unknown option " + std::string(arg));
    group.inputs.emplace_back(argv[i]);
  }
  if (group.inputs.empty())
    return BadCommandLine((inCreate ? "--import " : "import ") + std::string(group.format->name) +
                          ": no file to import");
  return 0;
}

std::optional<nlohmann::json> ReadFixture(const char* path, std::string& error) {
  const auto text = host::ReadRegularFile(path, kMaxFixtureBytes);
  if (!text.bytes) {
    error = std::string(path) + ": " + text.message;
    return std::nullopt;
  }
  std::string fault;
  auto fixture = host::ParseJsonText(*text.bytes, fault);
  if (!fixture) error = std::string(path) + ": " + fault;
  return fixture;
}

// Makes the device in a staging folder beside `dir`, imports into it, and
// moves it into place only when all of that worked.
int MakeDevice(const fs::path& dir, const nlohmann::json& fixture,
               const std::vector<finder_device::ImportGroup>& groups) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec)))
    return Fail("target already exists and is not an empty folder: " + dir.string());
  const fs::path target = fs::absolute(dir);
  const fs::path staging = finder_device::StagingDevice(dir);
  finder_device::RemoveAbandonedDevices(dir);
  host::StopImportOnSignals();  // from here on, a signal ends the create by its clean-up
  std::string error;
  if (!host::CreateDeviceFromFixture(fixture, staging, error)) return Fail(error);
  int status = 0;
  if (!host::InstallUserManual(staging, error)) status = Fail(error);
  if (status == 0) status = finder_device::RunImport(staging, groups);
  if (status == 0) {
    fs::remove(target, ec);  // an empty target folder
    fs::rename(staging, target, ec);
    if (ec) status = Fail("cannot move the device into place: " + ec.message());
  }
  if (status != 0) fs::remove_all(staging, ec);
  return status;
}

// What create was asked for.
struct CreateRequest {
  nlohmann::json fixture = nlohmann::json::object();
  bool haveFixture = false;
  host::NewDeviceChoices choices;
  std::vector<finder_device::ImportGroup> groups;
};

// Reads create's arguments from argv[3] on: 0, or the exit code of a
// command line that cannot be run.
int ReadCreateRequest(int argc, char** argv, CreateRequest& request) {
  for (int i = 3; i < argc;) {
    const std::string_view arg = argv[i];
    const bool haveValue = i + 1 < argc;
    if (arg == "--from") {
      if (!haveValue) return BadCommandLine("--from needs a fixture file");
      if (request.haveFixture) return BadCommandLine("--from is given twice");
      std::string error;
      auto read = ReadFixture(argv[i + 1], error);
      if (!read) return Fail(error);
      request.fixture = std::move(*read);
      request.haveFixture = true;
      i += 2;
    } else if (arg == "--time-zone") {
      if (!haveValue) return BadCommandLine("--time-zone needs a zone name");
      const std::string zone = argv[i + 1];
      if (!host::IsKnownZone(zone)) return BadCommandLine("--time-zone: unknown time zone \"" + zone + "\"");
      request.choices.timeZone = zone;
      i += 2;
    } else if (arg == "--phone") {
      request.choices.phone = true;
      ++i;
    } else if (arg == "--import") {
      if (!haveValue) return BadCommandLine("--import needs a format");
      auto& group = request.groups.emplace_back();
      group.format = host::FindImportFormat(argv[i + 1]);
      if (!group.format) return UnknownFormat(argv[i + 1]);
      request.choices.phone = request.choices.phone || group.format->bringsPhoneItems;
      i += 2;
      if (int status = ReadGroup(argc, argv, i, group, /*inCreate=*/true)) return status;
    } else {
      return BadCommandLine("create: unexpected argument \"" + std::string(arg) + "\"");
    }
  }
  return 0;
}

// DIR comes right after the command.
bool NamesFolder(const char* arg) { return !std::string_view(arg).starts_with("--"); }

int Create(int argc, char** argv) {
  if (argc < 3 || !NamesFolder(argv[2])) return Usage();
  CreateRequest request;
  if (int status = ReadCreateRequest(argc, argv, request)) return status;
  const char* tz = std::getenv("TZ");
  const auto hostZone = host::HostTimeZone(tz, "/etc/localtime");
  for (const auto& note : host::AddNewDeviceSettings(request.fixture, request.choices, hostZone))
    std::fprintf(stderr, "finder-device: %s\n", note.c_str());
  host::GiveEachEditionItsProgramFile(request.fixture);
  if (request.groups.empty()) {
    std::string error;
    if (!host::CreateDeviceFromFixture(request.fixture, argv[2], error)) return Fail(error);
    if (!host::InstallUserManual(argv[2], error)) return Fail(error);
    return 0;
  }
  return MakeDevice(argv[2], request.fixture, request.groups);
}

int Import(int argc, char** argv) {
  if (argc < 4 || !NamesFolder(argv[2])) return Usage();
  finder_device::ImportGroup group;
  group.format = host::FindImportFormat(argv[3]);
  if (!group.format) return UnknownFormat(argv[3]);
  int i = 4;
  if (int status = ReadGroup(argc, argv, i, group, /*inCreate=*/false)) return status;
  return finder_device::RunImport(argv[2], {group});
}

int Sample(int argc, char** argv) {
  if (argc != 3) return Usage();
  std::string error;
  if (!host::CreateSampleDevice(argv[2], error)) return Fail(error);
  return 0;
}

// --help (or -h) anywhere on the command line.
bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") return true;
  return false;
}

int Main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
    std::printf("FORMAT: %s (in any letter case)\n", FormatNames().c_str());
    return 0;
  }
  if (command == "--version") {
    std::printf("finder-device %s\n", FINDER_VERSION);
    return 0;
  }
  if (command == "create") return Create(argc, argv);
  if (command == "import") return Import(argc, argv);
  if (command == "sample") return Sample(argc, argv);
  if (command == "restore") return argc == 3 ? finder_device::RestoreDevice(argv[2]) : Usage();
  return BadCommandLine("unknown command \"" + std::string(command) + "\"");
}

}  // namespace

// No library's exception ends the tool by an abort: it says what failed.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& failure) {
    return Fail(std::string("cannot go on: ") + failure.what());
  }
}
