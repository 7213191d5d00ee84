#pragma once
// What a folder holds, to tell whether anything below it changed: every
// entry with its type, link target and bytes, found without following a
// link. For the small trees the fuzz targets make.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace fuzzing {

// Path relative to the folder -> what it is; an absent folder holds nothing.
using TreeFootprint = std::map<std::string, std::string>;

inline std::string EntryFootprint(const std::filesystem::directory_entry& entry) {
  namespace fs = std::filesystem;
  std::error_code ec;
  switch (entry.symlink_status(ec).type()) {
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::symlink:
      return "link " + fs::read_symlink(entry.path(), ec).string();
    case fs::file_type::regular: {
      std::ifstream in(entry.path(), std::ios::binary);
      return "file " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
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
