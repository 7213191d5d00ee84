// CreateProcess and GetLastError of the device, played by the host.

#include "host/programs/program_launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/device/device.h"
#include "host/device/device_programs.h"
#include "host/programs/opened_host_path.h"
#include "host/programs/program_events.h"
#include "platform/programs.h"

extern char** environ;

namespace host {

namespace {

bool hostLaunches = false;
thread_local uint32_t lastError = 0;

// Started host commands are not waited for; the finished ones are collected
// at the next start so that none is left behind as a zombie for long.
void CollectFinishedCommands() {
  int status = 0;
  while (::waitpid(-1, &status, WNOHANG) > 0) {
  }
}

// The device only learns that the start failed; the user at the host is
// told why, in one line on standard error.
void ReportUnstartedCommand(const std::string& command, int failure) {
  std::fprintf(stderr, "%s: cannot start the host command %s: %s%s\n", program_invocation_short_name,
               command.c_str(), std::strerror(failure),
               failure == ENOENT ? " (install it, or name another in device.json \"programs\")" : "");
}

bool SpawnHostCommand(std::vector<std::string> argv) {
  CollectFinishedCommands();
  std::vector<char*> pointers;
  for (auto& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  pid_t child = 0;
  const int failure = ::posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ);
  if (failure != 0) ReportUnstartedCommand(argv[0], failure);
  return failure == 0;
}

// The device file a program was started on, opened on the host. The command
// line is one device path as it stands. One that is no path inside the
// device, or leads out of it through a link, is not handed on: the host
// command would take it for an option or open a file outside the device. It
// fails the start as a file that is not there.
bool OpenOnHost(std::vector<std::string> command, std::u16string_view commandLine) {
  if (!HasCurrentDevice()) return false;
  const auto hostPath = OpenedHostPath(CurrentDevice().FileSystemRoot(), commandLine);
  if (!hostPath) return false;
  command.push_back(hostPath->string());
  return SpawnHostCommand(std::move(command));
}

const nlohmann::json& ProgramsOfDevice() {
  static const nlohmann::json none;
  if (!HasCurrentDevice()) return none;
  return CurrentDevice().settings.programs;
}

}  // namespace

void SetHostLaunches(bool open) { hostLaunches = open; }
bool HostLaunches() { return hostLaunches; }

}  // namespace host

namespace platform {

bool CreateProcess(const char16_t* application, const char16_t* commandLine, uint32_t /*creationFlags*/,
                   ProcessInformation* information) {
  const std::u16string app = application ? application : u"";
  const std::u16string line = commandLine ? commandLine : u"";
  auto command = host::DeviceProgramCommand(host::ProgramsOfDevice(), app);
  bool ok = command.has_value();
  if (ok && host::HostLaunches()) ok = host::OpenOnHost(std::move(*command), line);
  host::ReportProgramEvent("launch",
                           {{"application", Utf16ToUtf8(app)}, {"commandLine", Utf16ToUtf8(line)}, {"ok", ok}});
  if (!ok) {
    host::lastError = kErrorFileNotFound;
    return false;
  }
  if (information) *information = ProcessInformation{};
  return true;
}

uint32_t GetLastError() { return host::lastError; }

}  // namespace platform
