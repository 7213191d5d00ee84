// finder-device: makes device folders and brings data into them.
//
//   finder-device create DIR [--from FIXTURE.json] [--import FORMAT [OPTION...] FILE...]...
//   finder-device import DIR FORMAT [OPTION...] FILE|FOLDER...
//   finder-device sample DIR
//   finder-device --help
//
// OPTION is --to DEVICE-PATH (files), --store NAME or --folder NAME (mail).
// A device made by create holds each edition's program in a folder of its
// own unless the fixture names a program file; making a device puts the
// user manual page beside each program file.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/device_reader/regular_file.h"
#include "host/fixtures/fixture.h"
#include "host/fixtures/sample_device.h"
#include "host/fixtures/user_manual.h"
#include "tools/finder-device/import_command.h"
#include "host/fs/open_beneath.h"

namespace {

namespace fs = std::filesystem;

// A fixture may carry whole files as base64; larger ones are refused.
constexpr std::size_t kMaxFixtureBytes = std::size_t{256} << 20;

void PrintUsage(std::FILE* out) {
  std::fputs("usage: finder-device create DIR [--from FIXTURE.json] [--import FORMAT [OPTION...] FILE...]...\n"
             "       finder-device import DIR FORMAT [OPTION...] FILE|FOLDER...\n"
             "       finder-device sample DIR\n"
             "       finder-device --help | -h\n"
             "FORMAT: files, vcard, ical, mbox, maildir, eml, sms-xml\n"
             "OPTION: --to DEVICE-PATH (files), --store NAME, --folder NAME (mail)\n",
             out);
}

int Usage() {
  PrintUsage(stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "finder-device: %s\n", message.c_str());
  return 1;
}

int UnknownFormat(std::string_view name) {
  std::string known;
  for (const auto& format : host::ImportFormats()) known += (known.empty() ? "" : ", ") + std::string(format.name);
  std::fprintf(stderr, "finder-device: unknown import format \"%.*s\" (known: %s)\n", static_cast<int>(name.size()),
               name.data(), known.c_str());
  return 2;
}

// The inputs and options of one import group, read from argv[i] on until
// the end or, when `inCreate`, an argument of create's own.
int ReadGroup(int argc, char** argv, int& i, finder_device::ImportGroup& group, bool inCreate) {
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (inCreate && (arg == "--import" || arg == "--from")) break;
    std::string error;
    if (finder_device::ReadImportOption(argc, argv, i, group.options, error)) {
      if (!error.empty()) return Fail(error);
      continue;
    }
    group.inputs.emplace_back(argv[i]);
  }
  if (group.inputs.empty()) return Usage();
  return 0;
}

std::optional<nlohmann::json> ReadFixture(const char* path, std::string& error) {
  const auto text = host::ReadRegularFile(path, kMaxFixtureBytes);
  if (!text.bytes) {
    error = std::string(path) + ": " + text.message;
    return std::nullopt;
  }
  auto fixture = nlohmann::json::parse(*text.bytes, nullptr, /*allow_exceptions=*/false);
  if (fixture.is_discarded()) {
    error = std::string(path) + ": not valid JSON";
    return std::nullopt;
  }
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
  const fs::path staging =
      target.parent_path() / ("." + target.filename().string() + ".importing-" + std::to_string(getpid()));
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

int Create(int argc, char** argv) {
  if (argc < 4) return Usage();
  nlohmann::json fixture = nlohmann::json::object();
  std::vector<finder_device::ImportGroup> groups;
  bool haveFixture = false;
  for (int i = 3; i < argc;) {
    const std::string_view arg = argv[i];
    if (arg == "--from" && i + 1 < argc && !haveFixture) {
      std::string error;
      auto read = ReadFixture(argv[i + 1], error);
      if (!read) return Fail(error);
      fixture = std::move(*read);
      haveFixture = true;
      i += 2;
    } else if (arg == "--import" && i + 1 < argc) {
      auto& group = groups.emplace_back();
      group.format = host::FindImportFormat(argv[i + 1]);
      if (!group.format) return UnknownFormat(argv[i + 1]);
      i += 2;
      if (int status = ReadGroup(argc, argv, i, group, /*inCreate=*/true)) return status;
    } else {
      return Usage();
    }
  }
  if (!haveFixture && groups.empty()) return Usage();
  host::GiveEachEditionItsProgramFile(fixture);
  if (groups.empty()) {
    std::string error;
    if (!host::CreateDeviceFromFixture(fixture, argv[2], error)) return Fail(error);
    if (!host::InstallUserManual(argv[2], error)) return Fail(error);
    return 0;
  }
  return MakeDevice(argv[2], fixture, groups);
}

int Import(int argc, char** argv) {
  if (argc < 5) return Usage();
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

int Main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if ((command == "--help" || command == "-h") && argc == 2) {
    PrintUsage(stdout);
    return 0;
  }
  if (command == "create") return Create(argc, argv);
  if (command == "import") return Import(argc, argv);
  if (command == "sample") return Sample(argc, argv);
  return Usage();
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
