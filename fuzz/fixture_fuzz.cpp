// The fixture reader on any JSON: a fixture is either refused with an error,
// leaving the target folder as it was (absent), or written as a device that
// then opens.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host/device_reader/device_reader.h"
#include "host/fixtures/fixture.h"

namespace {

void Expect(bool holds) {
  if (!holds) std::abort();
}

// A folder to write devices in, removed at exit.
class FuzzFolder {
 public:
  FuzzFolder() {
    char pattern[] = "/tmp/fuzz-fixture-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    root_ = pattern;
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
