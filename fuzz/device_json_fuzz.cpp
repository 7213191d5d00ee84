// device.json as any bytes: opening the device either gives a device or
// one line of error naming the file, never an exception or a crash.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/device_reader/device_reader.h"

namespace {

void Expect(bool holds) {
  if (!holds) std::abort();
}

// A device folder with an empty fs/, removed at exit.
class FuzzFolder {
 public:
  FuzzFolder() {
    char pattern[] = "/tmp/fuzz-device-json-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    root_ = pattern;
    std::filesystem::create_directories(root_ / "fs");
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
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
