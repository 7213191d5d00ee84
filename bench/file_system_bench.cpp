// Micro-benchmarks of the host's file system as every file walk meets it.
//
//   HostNameToDevice  one listed host name to its device name: plain ASCII,
//                     and a name with characters to decode and escape
//   WalkListings      FindFirst/FindNext over a tree of 100 folders of 20
//                     files, entering every folder as the searches' walk does
//   OpenListedPages   each page of a listed folder opened, sized and read
//                     right after the listing handed it out, as the Help
//                     search's content test does

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "host/device/device.h"
#include "host/fs/host_path.h"
#include "platform/file_system.h"

namespace {

namespace fs = std::filesystem;

void NameToDevice(benchmark::State& state, const std::string& name) {
  char16_t units[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(host::HostNameToDevice(name, units));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(name.size()));
}

void BM_HostNameToDeviceAscii(benchmark::State& state) { NameToDevice(state, "Budget review 00042.doc"); }
BENCHMARK(BM_HostNameToDeviceAscii);

void BM_HostNameToDeviceMixed(benchmark::State& state) {
  NameToDevice(state, "caf\xc3\xa9 r\xc3\xa9sum\xc3\xa9 <draft>?\xff.doc");
}
BENCHMARK(BM_HostNameToDeviceMixed);

void WriteFile(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror("bench: write");
  ::close(fd);
}

// A device in a temporary folder, current for the rest of the process:
// "\Data\Folder NN\Sub NN" with 20 empty files each, and "\Windows\Help"
// with 100 pages of 4 kB.
class BenchDevice {
 public:
  static constexpr int kFiles = 10 * 10 * 20;
  static constexpr int kPages = 100;

  BenchDevice() {
    char folder[] = "/tmp/vorel-fs-bench-XXXXXX";
    if (!::mkdtemp(folder)) return;
    root_ = folder;
    char name[64];
    for (int f = 0; f < 10; ++f) {
      for (int s = 0; s < 10; ++s) {
        std::snprintf(name, sizeof name, "Data/Folder %02d/Sub %02d", f, s);
        const fs::path sub = root_ / "fs" / name;
        fs::create_directories(sub);
        for (int i = 0; i < 20; ++i) {
          std::snprintf(name, sizeof name, "Budget review %05d.doc", (f * 10 + s) * 20 + i);
          WriteFile(sub / name, "");
        }
      }
    }
    const fs::path help = root_ / "fs" / "Windows" / "Help";
    fs::create_directories(help);
    const std::string page(4096, 'w');
    for (int p = 0; p < kPages; ++p) {
      std::snprintf(name, sizeof name, "page %04d.htm", p);
      WriteFile(help / name, page);
    }
    host::SetCurrentDevice(host::Device{root_, {}});
  }
  ~BenchDevice() {
    host::ClearCurrentDevice();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;

 private:
  fs::path root_;
};

void MakeDevice() { static BenchDevice device; }

bool IsDots(std::u16string_view name) { return name == u"." || name == u".."; }

// Every file below `prefix` (a folder path ending in "\"), depth first.
int64_t WalkBelow(std::u16string& prefix) {
  int64_t files = 0;
  prefix += u'*';
  platform::FindData entry;
  platform::FileListing listing = platform::FileListing::FindFirst(prefix.c_str(), entry);
  prefix.pop_back();
  if (!listing.IsOpen()) return 0;
  do {
    const std::u16string_view name = entry.fileName.View();
    if (IsDots(name)) continue;
    if ((entry.attributes & platform::kFileAttributeDirectory) == 0) {
      ++files;
      continue;
    }
    const std::size_t length = prefix.size();
    prefix.append(name).push_back(u'\\');
    files += WalkBelow(prefix);
    prefix.resize(length);
  } while (listing.FindNext(entry));
  return files;
}

void BM_WalkListings(benchmark::State& state) {
  MakeDevice();
  std::u16string prefix = u"\\Data\\";
  for (auto _ : state) {
    if (WalkBelow(prefix) != BenchDevice::kFiles) state.SkipWithError("the walk missed files");
  }
  state.SetItemsProcessed(state.iterations() * BenchDevice::kFiles);
}
BENCHMARK(BM_WalkListings);

void BM_OpenListedPages(benchmark::State& state) {
  MakeDevice();
  std::u16string path = u"\\Windows\\Help\\";
  const std::size_t folderLength = path.size();
  char buffer[8192];
  for (auto _ : state) {
    int64_t read = 0;
    path += u'*';
    platform::FindData entry;
    platform::FileListing listing = platform::FileListing::FindFirst(path.c_str(), entry);
    path.resize(folderLength);
    do {
      if (IsDots(entry.fileName.View())) continue;
      path.append(entry.fileName.View());
      platform::File page = platform::File::Create(path.c_str(), platform::FileAccess::Read, platform::kFileShareRead,
                                                   platform::FileCreation::OpenExisting);
      path.resize(folderLength);
      const auto size = page.Size();
      const auto got = page.Read(std::as_writable_bytes(std::span(buffer)));
      if (size && got) read += static_cast<int64_t>(*got);
    } while (listing.FindNext(entry));
    if (read != BenchDevice::kPages * 4096) state.SkipWithError("a page was not read");
  }
  state.SetItemsProcessed(state.iterations() * BenchDevice::kPages);
}
BENCHMARK(BM_OpenListedPages);

}  // namespace
