#pragma once
// What the fuzz targets that write devices share: a check that stops the
// run when it fails, and a temporary folder for the devices.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

// A failed check ends the run as a crash would, so that libFuzzer keeps the
// input, and names the check that failed.
inline void Expect(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s:%d\n", file, line);
  std::abort();
}

// A new folder below `base` named after the target, removed with what it
// holds at exit.
class FuzzFolder {
 public:
  explicit FuzzFolder(const std::string& target, const std::string& base = "/tmp") {
    std::string pattern = base + "/fuzz-" + target + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace fuzzing
