// finder-device: makes and inspects device folders.
//
//   finder-device create DIR --from FIXTURE.json
//   finder-device sample DIR
//
// Both put the program's user manual page beside the device's program file.

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/fixtures/fixture.h"
#include "host/fixtures/sample_device.h"
#include "host/fixtures/user_manual.h"

namespace {

int Usage() {
  std::fputs("usage: finder-device create DIR --from FIXTURE.json\n"
             "       finder-device sample DIR\n", stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "finder-device: %s\n", message.c_str());
  return 1;
}

int Create(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[3]) != "--from") return Usage();
  std::ifstream in(argv[4]);
  if (!in) return Fail(std::string("cannot read ") + argv[4]);
  const auto fixture = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (fixture.is_discarded()) return Fail(std::string(argv[4]) + ": not valid JSON");
  std::string error;
  if (!host::CreateDeviceFromFixture(fixture, argv[2], error)) return Fail(error);
  if (!host::InstallUserManual(argv[2], error)) return Fail(error);
  return 0;
}

int Sample(int argc, char** argv) {
  if (argc != 3) return Usage();
  std::string error;
  if (!host::CreateDeviceFromFixture(host::SampleDeviceFixture(), argv[2], error)) return Fail(error);
  if (!host::InstallUserManual(argv[2], error)) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "create") return Create(argc, argv);
  if (command == "sample") return Sample(argc, argv);
  return Usage();
}
