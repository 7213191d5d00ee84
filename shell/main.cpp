// finder and finder-legacy: the program on a device of the host.
//
//   finder --device DIR --script FILE    a scripted session (FILE "-": standard input)
//   finder --device DIR --search ...     a command-line search
//
// A scripted session runs the program headless on the device's screen
// (240 x 320 unless device.json says otherwise); standard output carries only
// JSON lines (docs/scripting.md). Bad arguments or a missing device: one line
// on standard error and exit code 2.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/edition.h"
#include "host/device/device.h"
#include "host/programs/device_windows.h"
#include "host/ui/desktop_link.h"
#include "host/ui/headless/headless_backend.h"
#include "host/ui/window_system.h"
#include "resources/program_resources.h"
#include "shell/command_line_search.h"
#include "shell/process_entry.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", std::string(Edition::programName).c_str(), message.c_str());
  return 2;
}

int Usage() {
  return Fail("usage: " + std::string(Edition::programName) + " --device DIR --script FILE|-");
}

struct Arguments {
  std::optional<std::string> device;
  std::optional<std::string> script;
};

std::optional<Arguments> ReadArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::optional<std::string>* value = argument == "--device"   ? &arguments.device
                                        : argument == "--script" ? &arguments.script
                                                                 : nullptr;
    if (!value || *value || i + 1 >= argc) return std::nullopt;
    *value = argv[++i];
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  if (IsCommandLineSearch(argc, argv)) return RunCommandLineSearch(argc, argv);
  const auto arguments = ReadArguments(argc, argv);
  if (!arguments) return Usage();
  if (!arguments->device) return Fail("--device DIR is needed");
  if (!arguments->script) return Fail("the interactive window is not available yet; use --script FILE");

  std::string error;
  auto device = host::OpenDevice(*arguments->device, error);
  if (!device) return Fail(error);

  int scriptFd = STDIN_FILENO;
  host::ui::UniqueFd scriptFile;
  if (*arguments->script != "-") {
    scriptFile = host::ui::UniqueFd(::open(arguments->script->c_str(), O_RDONLY | O_CLOEXEC));
    if (!scriptFile.Valid()) return Fail("cannot read the script " + *arguments->script);
    scriptFd = scriptFile.Get();
  }

  const host::ui::ScreenSize screen{device->settings.screenWidth, device->settings.screenHeight};
  const auto root = device->root;
  host::ScopedDevice current(std::move(*device));
  host::ui::HeadlessBackend backend(scriptFd, stdout);
  host::ui::WindowSystem system(backend, screen);
  host::ui::ScopedWindowSystem currentSystem(system);
  system.AttachDesktop(host::ui::DesktopLink::ForDevice(root));
  host::OpenDeviceWindows(system, host::CurrentDevice());

  const platform::ModuleHandle instance = system.Modules().Register(ProgramResources());
  const int code = ProcessEntry(instance);
  system.Report("exit", host::ui::Json{{"code", code}});
  return code;
}
