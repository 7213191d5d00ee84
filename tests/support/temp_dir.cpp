#include "tests/support/temp_dir.h"

#include <sys/stat.h>
#include <cstdlib>
#include <string>

namespace testing_support {

namespace {

// Makes every folder below `path` writable again so that it can be removed
// (tests take rights away to make folders unreadable).
void RestorePermissions(const std::filesystem::path& path) {
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(
           path, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  ::chmod(path_.c_str(), 0755);
  RestorePermissions(path_);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
