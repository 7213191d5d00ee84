#include "host/programs/opened_host_path.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <system_error>

#include "host/fs/host_path.h"
#include "host/fs/open_beneath.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Where the kernel says an open descriptor leads, links resolved.
std::optional<fs::path> PlaceOf(const UniqueFd& fd) {
  std::error_code ec;
  fs::path place = fs::read_symlink("/proc/self/fd/" + std::to_string(fd.Get()), ec);
  if (ec || !place.is_absolute()) return std::nullopt;
  return place;
}

// Without openat2 the last name is opened without following it: an O_PATH
// descriptor of a link is the link itself, which the host command would follow.
bool IsLink(const UniqueFd& fd) {
  struct stat info;
  return ::fstat(fd.Get(), &info) != 0 || S_ISLNK(info.st_mode);
}

}  // namespace

std::optional<fs::path> OpenedHostPath(const fs::path& fsRoot, std::u16string_view devicePath) {
  const auto relative = DeviceRelativePath(devicePath);
  if (!relative) return std::nullopt;
  const UniqueFd top = OpenBeneath(fsRoot, {}, O_PATH | O_DIRECTORY, Links::Refuse);
  const UniqueFd file = OpenBeneath(fsRoot, *relative, O_PATH, Links::KeepInside);
  if (!top.Valid() || !file.Valid() || IsLink(file)) return std::nullopt;
  const auto topPlace = PlaceOf(top);
  const auto filePlace = PlaceOf(file);
  if (!topPlace || !filePlace) return std::nullopt;
  // The path below the root as the device folder was named, so that a root
  // reached through a link of the host keeps its name.
  const fs::path below = filePlace->lexically_relative(*topPlace);
  if (below.empty() || *below.begin() == "..") return std::nullopt;
  return below == "." ? fsRoot : fsRoot / below;
}

}  // namespace host
