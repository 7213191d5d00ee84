// The fixture reader on any JSON: a fixture is either refused with an error,
// leaving the target folder as it was (absent), or written as a device that
// then opens.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_folder.h"
#include "host/device_reader/device_reader.h"
#include "host/fixtures/fixture.h"

using fuzzing::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::FuzzFolder folder("fixture");
  const auto fixture = nlohmann::json::parse(data, data + size, nullptr, false);
  if (fixture.is_discarded()) return 0;

  const std::filesystem::path device = folder.Root() / "device";
  std::string error;
  if (host::CreateDeviceFromFixture(fixture, device, error)) {
    std::string openError;
    Expect(host::OpenDevice(device, openError).has_value());
  } else {
    Expect(!error.empty());
    std::error_code ignored;
    Expect(!std::filesystem::exists(device, ignored));
  }
  std::error_code ignored;
  std::filesystem::remove_all(device, ignored);
  return 0;
}
