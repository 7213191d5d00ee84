#pragma once
// What a device folder holds that a search or a session must leave as it
// found it: every entry below the folder (store.db and anything that appears
// beside it, such as store.db-wal; device.json; all of fs/) with its type,
// mode, link target, size and a digest of its bytes. The saved options
// (option.dat) are left out: a session may rewrite them.
//
// Taking one reads every file of the folder; the devices of the tests are
// small.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class DeviceFootprint {
 public:
  // The folder as it is now; an absent folder has no entries.
  static DeviceFootprint Of(const std::filesystem::path& deviceRoot);

  // One line for each path that changed, appeared or vanished since
  // `before`, in path order ("changed fs/a.txt: file 0644, 3 bytes, #... ->
  // ..."); none when the folder is as it was.
  std::vector<std::string> ChangesSince(const DeviceFootprint& before) const;

 private:
  // Path relative to the device folder -> what it is.
  std::map<std::string, std::string> entries_;
};

// Fails the current test, naming `what` ran and every path, when `root`
// differs from `before`.
void ExpectDeviceAsFound(const std::filesystem::path& root, const DeviceFootprint& before, const std::string& what);

// Takes the footprint of the device folder current in this process (the
// in-process searches reach it) and checks it again at the end of scope. No
// check when no device is current.
class DeviceLeftAsFound {
 public:
  explicit DeviceLeftAsFound(std::string what);
  ~DeviceLeftAsFound();
  DeviceLeftAsFound(const DeviceLeftAsFound&) = delete;
  DeviceLeftAsFound& operator=(const DeviceLeftAsFound&) = delete;

 private:
  std::string what_;
  std::filesystem::path root_;
  DeviceFootprint before_;
};

}  // namespace testing_support
