// device.json as any bytes: opening the device either gives a device or
// one line of error naming the file, never an exception or a crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "host/device_reader/device_reader.h"

namespace {

using fuzzing::Expect;

// A device folder with an empty fs/.
const fuzzing::FuzzFolder& DeviceFolder() {
  static const fuzzing::FuzzFolder folder("device-json");
  static const bool made = std::filesystem::create_directories(folder.Root() / "fs");
  Expect(made);
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& folder = DeviceFolder();
  {
    std::ofstream out(folder.Root() / "device.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  const auto device = host::OpenDevice(folder.Root(), error);
  if (!device) {
    Expect(!error.empty());
    Expect(error.find('\n') == std::string::npos);
    Expect(error.find("device.json") != std::string::npos);
  }
  return 0;
}
