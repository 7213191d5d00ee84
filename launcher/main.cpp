// finder and finder-legacy: the program on a device of the host.
//
//   finder [--device DIR] [--zoom N]                 the device's screen in a window
//   finder [--device DIR] --script FILE [--window]   a scripted session (FILE "-": standard input)
//   finder [--device DIR] --screenshot FILE          a PNG of the screen after start-up, then exit
//   finder [--device DIR] --search ...               a command-line search
//
// Without --device the sample device is used (made on first use in the
// user's data folder). The window shows the device screen at a zoom (2 unless
// --zoom says otherwise); with no display to open it on, the program says so
// in one line and runs a command-line search instead. A scripted session runs
// headless on the device's screen (240 x 320 unless device.json says
// otherwise), or with --window plays its lines on the window; standard output
// carries only JSON lines (docs/scripting.md). Screenshots are written at the
// zoom and need no display. Bad arguments or a missing device: one line on
// standard error and exit code 2.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/edition.h"
#include "host/device/device_reader.h"
#include "host/fixtures/default_device.h"
#include "host/device/device.h"
#include "host/fs/open_beneath.h"
#include "host/programs/device_windows.h"
#include "host/programs/program_launch.h"
#include "host/ui/desktop_link.h"
#include "host/unique_fd.h"
#include "host/ui/headless/headless_backend.h"
#include "host/ui/window_module.h"
#include "host/ui/window_system.h"
#include "resources/program_resources.h"
#include "launcher/command_line_search.h"
#include "shell/process_entry.h"

namespace {

constexpr int kDefaultZoom = 2;
constexpr int kMaxZoom = 8;

std::string ProgramName() { return std::string(Edition::programName); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), message.c_str());
  return 2;
}

int Usage() {
  return Fail("usage: " + ProgramName() +
              " [--device DIR] [--zoom N] [--script FILE|- [--window] | --screenshot FILE | --search KIND QUERY]");
}

struct Arguments {
  std::optional<std::string> device;
  std::optional<std::string> script;
  std::optional<std::string> screenshot;
  std::optional<std::string> zoomText;
  bool window = false;
  int zoom = kDefaultZoom;
};

std::optional<int> ZoomFrom(std::string_view text) {
  int zoom = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zoom);
  if (error != std::errc() || end != text.data() + text.size() || zoom < 1 || zoom > kMaxZoom) return std::nullopt;
  return zoom;
}

std::optional<Arguments> ReadArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--window" && !arguments.window) {
      arguments.window = true;
      continue;
    }
    std::optional<std::string>* value = argument == "--device"       ? &arguments.device
                                        : argument == "--script"     ? &arguments.script
                                        : argument == "--screenshot" ? &arguments.screenshot
                                        : argument == "--zoom"       ? &arguments.zoomText
                                                                     : nullptr;
    if (!value || *value || i + 1 >= argc) return std::nullopt;
    *value = argv[++i];
  }
  if (arguments.zoomText) {
    const auto zoom = ZoomFrom(*arguments.zoomText);
    if (!zoom) return std::nullopt;
    arguments.zoom = *zoom;
  }
  if (arguments.window && !arguments.script) return std::nullopt;
  if (arguments.script && arguments.screenshot) return std::nullopt;
  return arguments;
}

// The device, current for the session's life, and its window system.
class Session {
 public:
  Session(host::Device device, host::ui::Backend& backend)
      : root_(device.root),
        screen_{device.settings.screenWidth, device.settings.screenHeight},
        current_(std::move(device)),
        system_(backend, screen_),
        currentSystem_(system_) {
    system_.AttachDesktop(host::ui::DesktopLink::ForDevice(root_));
    host::OpenDeviceWindows(system_, host::CurrentDevice());
  }

  // The program from its process entry to its end; its exit code.
  int Run() {
    const platform::ModuleHandle instance = system_.Modules().Register(ProgramResources());
    const int code = ProcessEntry(instance);
    system_.Report("exit", host::ui::Json{{"code", code}});
    return code;
  }

 private:
  std::filesystem::path root_;
  host::ui::ScreenSize screen_;
  host::ScopedDevice current_;
  host::ui::WindowSystem system_;
  host::ui::ScopedWindowSystem currentSystem_;
};

host::ui::ScreenSize ScreenOf(const host::Device& device) {
  return {device.settings.screenWidth, device.settings.screenHeight};
}

// Screenshots of a headless session: the window module is loaded at the first one.
host::ui::Backend::ScreenshotWriter HeadlessScreenshots(int zoom) {
  auto writer = std::make_shared<host::ui::Backend::ScreenshotWriter>();
  return [writer, zoom](host::ui::WindowSystem& system, const std::string& file) -> std::optional<std::string> {
    if (!*writer) {
      std::string error;
      const auto* module = host::ui::LoadWindowModule(error);
      if (!module) return error;
      *writer = module->screenshotWriter(zoom);
    }
    return (*writer)(system, file);
  };
}

int RunScript(host::Device device, const Arguments& arguments) {
  int scriptFd = STDIN_FILENO;
  host::UniqueFd scriptFile;
  if (*arguments.script != "-") {
    // A script that is no regular file would block here; "-" reads a pipe.
    scriptFile = host::UniqueFd(host::OpenRegularFile(*arguments.script).Release());
    if (!scriptFile.Valid()) return Fail("cannot read the script " + *arguments.script + " (a regular file, or -)");
    scriptFd = scriptFile.Get();
  }
  if (arguments.window) {
    std::string error;
    const auto* module = host::ui::LoadWindowModule(error);
    if (!module) return Fail(error);
    auto backend = module->openWindow(ScreenOf(device), arguments.zoom, "Vorel Find", scriptFd, stdout, error);
    if (!backend) return Fail(error);
    Session session(std::move(device), *backend);
    return session.Run();
  }
  host::ui::HeadlessBackend backend(scriptFd, stdout);
  backend.SetScreenshotWriter(HeadlessScreenshots(arguments.zoom));
  Session session(std::move(device), backend);
  return session.Run();
}

int TakeScreenshot(host::Device device, const Arguments& arguments) {
  std::string error;
  const auto* module = host::ui::LoadWindowModule(error);
  if (!module) return Fail(error);
  auto backend = module->openStill(arguments.zoom, *arguments.screenshot, error);
  if (!backend) return Fail(error);
  Session session(std::move(device), *backend);
  const int code = session.Run();
  if (const auto failure = module->stillError(*backend)) return Fail(*failure);
  return code;
}

// No display: one line saying so, then a search on the command line.
int SearchInstead(const std::filesystem::path& device, const std::string& reason, char* program) {
  std::fprintf(stderr, "%s: %s; here is a command-line search instead (%s --search \"All Items\" a):\n",
               ProgramName().c_str(), reason.c_str(), ProgramName().c_str());
  std::string devicePath = device.string();
  std::string deviceFlag = "--device", searchFlag = "--search", kind = "All Items", query = "a";
  char* search[] = {program, deviceFlag.data(), devicePath.data(), searchFlag.data(), kind.data(), query.data()};
  return RunCommandLineSearch(6, search);
}

int RunWindow(host::Device device, const Arguments& arguments, char* program) {
  std::string error;
  const auto* module = host::ui::LoadWindowModule(error);
  if (!module) return Fail(error);
  auto backend = module->openWindow(ScreenOf(device), arguments.zoom, "Vorel Find", -1, nullptr, error);
  if (!backend) {
    if (error.starts_with("no display")) return SearchInstead(device.root, error, program);
    return Fail(error);
  }
  // In the window a started device program opens its file on the host.
  host::SetHostLaunches(true);
  Session session(std::move(device), *backend);
  return session.Run();
}

}  // namespace

int main(int argc, char** argv) {
  if (IsCommandLineSearch(argc, argv)) return RunCommandLineSearch(argc, argv);
  const auto arguments = ReadArguments(argc, argv);
  if (!arguments) return Usage();

  std::string error;
  const auto path = arguments->device ? std::optional<std::filesystem::path>(*arguments->device)
                                      : host::DefaultDevicePath(Edition::programName, error);
  if (!path) return Fail(error);
  auto device = host::OpenDevice(*path, error);
  if (!device) return Fail(error);

  if (arguments->script) return RunScript(std::move(*device), *arguments);
  if (arguments->screenshot) return TakeScreenshot(std::move(*device), *arguments);
  return RunWindow(std::move(*device), *arguments, argv[0]);
}
