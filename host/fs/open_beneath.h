#pragma once
// Opening and making host files below a folder that plays a device's "\"
// without ever leaving it.
//
// The device folder is outside input: any name in it may be a symbolic link
// to anywhere on the host. Paths are resolved by the kernel relative to the
// root folder (openat2 with RESOLVE_BENEATH), so no link, absolute or
// relative, leads a path out of it. Where the kernel has no openat2 the path
// is walked one component at a time and every link is refused.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "host/unique_fd.h"

namespace host {

enum class Links {
  Refuse,      // no symbolic link anywhere on the path, the last name included
  KeepInside,  // links are followed as long as each leads to a place below the root
};

// Opens `relative` (a path below `root`; empty for the root itself) with the
// open(2) `flags` (O_CLOEXEC and O_NOCTTY are added) and, when it creates,
// `mode`. An invalid descriptor, with errno set, when the path leaves the
// root, meets a link that `links` forbids, or cannot be opened.
UniqueFd OpenBeneath(const std::filesystem::path& root, const std::filesystem::path& relative, int flags, Links links,
                     mode_t mode = 0644);

// How OpenBeneath resolves a path: by openat2 where the kernel has it, or
// walked as where it has not. Tests choose Walking to hold the walk to the
// same answers; the programs never change it.
enum class Resolution { Openat2, Walking };
void SetResolution(Resolution resolution);

// Makes every missing folder of `relative` below `root` (mode 0755), never
// through a link. False, with errno set, when a component is a link or no
// folder, or a folder cannot be made.
bool MakeFoldersBeneath(const std::filesystem::path& root, const std::filesystem::path& relative);

// Keeps `fd` open only when it is a regular file, and then gives its status
// in `info`. False, with `fd` closed, otherwise. A file opened with
// O_NONBLOCK (so that opening a FIFO or a device node waited for nothing)
// keeps the flag: it changes nothing in a regular file's reads and writes.
bool KeepIfRegularFile(UniqueFd& fd, struct stat& info);

// Opens the host file `path` for reading when it is a regular file; never
// waits on a FIFO or a device node. An invalid descriptor otherwise.
UniqueFd OpenRegularFile(const std::filesystem::path& path);

// Writes all of `bytes` to `fd`; false, with errno set, when a write fails.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace host
