// The floor of a file-name walk: every directory read once with the entry
// type from the listing, no stat, no conversion; prints each file whose name
// holds the pattern (ASCII letter case ignored, as the File Name search does).
//
//   bench_bare_walk DIR PATTERN

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Holds(const char* name, const std::string& pattern) {
  const std::size_t n = std::strlen(name), m = pattern.size();
  for (std::size_t at = 0; at + m <= n; ++at) {
    std::size_t i = 0;
    while (i < m && Lower(name[at + i]) == pattern[i]) ++i;
    if (i == m) return true;
  }
  return false;
}

void Walk(int dirFd, std::string& path, const std::string& pattern) {
  DIR* dir = fdopendir(dirFd);
  if (!dir) {
    close(dirFd);
    return;
  }
  const std::size_t length = path.size();
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    if (entry->d_type == DT_DIR) {
      const int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (child < 0) continue;
      path.append("/").append(name);
      Walk(child, path, pattern);
      path.resize(length);
    } else if (Holds(name, pattern)) {
      std::printf("%s/%s\n", path.c_str(), name);
    }
  }
  closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_bare_walk DIR PATTERN\n");
    return 2;
  }
  std::string pattern;
  for (const char* c = argv[2]; *c; ++c) pattern += Lower(*c);
  std::string path = argv[1];
  const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return 2;
  Walk(root, path, pattern);
  return 0;
}
