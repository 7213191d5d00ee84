#pragma once
// What a folder holds, to tell whether anything below it changed: every
// entry with its type, link target and bytes, found without following a
// link. For the small trees the fuzz targets make.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace fuzzing {

// Path relative to the folder -> what it is; an absent folder holds nothing.
using TreeFootprint = std::map<std::string, std::string>;

// The bytes of a file, in one read; empty for one that cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

inline std::string EntryFootprint(const std::filesystem::directory_entry& entry) {
  namespace fs = std::filesystem;
  std::error_code ec;
  switch (entry.symlink_status(ec).type()) {
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::symlink:
      return "link " + fs::read_symlink(entry.path(), ec).string();
    case fs::file_type::regular:
      return "file " + FileBytes(entry.path());
    case fs::file_type::fifo:
      return "fifo";
    default:
      return "other";
  }
}

inline TreeFootprint FootprintOf(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  TreeFootprint footprint;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec))
    footprint[it->path().lexically_relative(root).string()] = EntryFootprint(*it);
  return footprint;
}

}  // namespace fuzzing
