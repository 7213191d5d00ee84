// finder and finder-legacy: the program on a device of the host.
//
// The command line is read first (launcher/command_line.h), then one of: the
// device's screen in a window, a scripted session, a screenshot, or a
// command-line run (search, stored options, help).
//
// Without --device the sample device of this edition is used (made on first
// use in the user's data folder). The window shows the device screen at a
// zoom (2 unless --zoom says otherwise); with no display to open it on, the
// program says so in one line and runs a command-line search instead. A
// scripted session runs headless on the device's screen (240 x 320 unless
// device.json says otherwise), or with --window plays its lines on the
// window; standard output carries only JSON lines (docs/scripting.md).
// Screenshots are written at the zoom and need no display. Bad arguments or
// a missing or bad device: one line on standard error and exit code 2.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/edition.h"
#include "host/fixtures/default_device.h"
#include "host/device_reader/device_reader.h"
#include "host/programs/device_windows.h"
#include "host/programs/display_log.h"
#include "host/programs/program_launch.h"
#include "host/ui/desktop_link.h"
#include "host/unique_fd.h"
#include "host/fs/open_beneath.h"
#include "host/ui/headless/headless_backend.h"
#include "host/ui/window_module.h"
#include "host/ui/window_system.h"
#include "platform/ui/window.h"
#include "resources/program_resources.h"
#include "launcher/command_line.h"
#include "launcher/command_line_search.h"
#include "launcher/options_file_warning.h"
#include "shell/process_entry.h"

namespace {

std::string ProgramName() { return std::string(Edition::programName); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), message.c_str());
  return 2;
}

// How a session lets the user know of an options file of the other
// edition's size: a scripted session as an event, the window once in a
// message box, a screenshot (which shows no box) on standard error.
enum class OptionsWarning { AsEvent, InMessageBox, OnStandardError };

// The device, current for the session's life, its window system and the
// record of the items the device programs were asked to show.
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
  int Run(OptionsWarning warning) {
    const platform::ModuleHandle instance = system_.Modules().Register(ProgramResources());
    TellOfOptionsFile(warning);
    const int code = ProcessEntry(instance);
    system_.Report("exit", host::ui::Json{{"code", code}});
    return code;
  }

 private:
  void TellOfOptionsFile(OptionsWarning shown) {
    const auto warning = CheckOptionsFile();
    if (!warning) return;
    switch (shown) {
      case OptionsWarning::AsEvent:
        system_.Report("optionsFileWarning", host::ui::Json{{"file", warning->file},
                                                            {"size", warning->size},
                                                            {"message", warning->text}});
        break;
      case OptionsWarning::InMessageBox: {
        const auto text = Utf8ToUtf16(warning->text).value_or(u"option.dat belongs to the other edition");
        platform::MessageBox(platform::WindowHandle{}, text.c_str(), u"Vorel Find",
                             platform::kMbOk | platform::kMbIconExclamation);
        break;
      }
      case OptionsWarning::OnStandardError:
        std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), warning->text.c_str());
        break;
    }
  }

  std::filesystem::path root_;
  host::ui::ScreenSize screen_;
  host::ScopedDevice current_;
  host::ui::WindowSystem system_;
  host::ui::ScopedWindowSystem currentSystem_;
  host::PimDisplayLog displays_;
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

int RunScript(host::Device device, const CommandLine& arguments) {
  int scriptFd = STDIN_FILENO;
  host::UniqueFd scriptFile;
  if (arguments.script != "-") {
    // A script that is no regular file would block here; "-" reads a pipe.
    scriptFile = host::OpenRegularFile(arguments.script);
    if (!scriptFile.Valid()) return Fail("cannot read the script " + arguments.script + " (a regular file, or -)");
    scriptFd = scriptFile.Get();
  }
  if (arguments.window) {
    std::string error;
    const auto* module = host::ui::LoadWindowModule(error);
    if (!module) return Fail(error);
    auto backend = module->openWindow(ScreenOf(device), arguments.zoom, "Vorel Find", scriptFd, stdout, error);
    if (!backend) return Fail(error);
    Session session(std::move(device), *backend);
    return session.Run(OptionsWarning::AsEvent);
  }
  host::ui::HeadlessBackend backend(scriptFd, stdout);
  backend.SetScreenshotWriter(HeadlessScreenshots(arguments.zoom));
  Session session(std::move(device), backend);
  return session.Run(OptionsWarning::AsEvent);
}

int TakeScreenshot(host::Device device, const CommandLine& arguments) {
  std::string error;
  const auto* module = host::ui::LoadWindowModule(error);
  if (!module) return Fail(error);
  auto backend = module->openStill(arguments.zoom, arguments.screenshot, error);
  if (!backend) return Fail(error);
  Session session(std::move(device), *backend);
  const int code = session.Run(OptionsWarning::OnStandardError);
  if (const auto failure = module->stillError(*backend)) return Fail(*failure);
  return code;
}

// `text` as one word of a POSIX shell; plain words stay as they are.
std::string ShellQuoted(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789/._-+=:@,") == std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// No display: one line saying so, then a search on the command line.
// The notice names the search as a command that runs as typed.
int SearchInstead(const std::filesystem::path& device, const std::string& reason, const std::string& invokedAs) {
  const std::string command = ShellQuoted(invokedAs) + " --device " + ShellQuoted(device.string()) +
                              " --search 'All Items' a";
  std::fprintf(stderr, "%s: %s; here is a command-line search instead: %s\n", ProgramName().c_str(), reason.c_str(),
               command.c_str());
  CommandLine search;
  search.mode = RunMode::Search;
  search.device = device.string();
  search.kind = "All Items";
  search.query = "a";
  return RunCommandLineSearch(search);
}

int RunWindow(host::Device device, const CommandLine& arguments, const std::string& invokedAs) {
  std::string error;
  const auto* module = host::ui::LoadWindowModule(error);
  if (!module) return Fail(error);
  auto backend = module->openWindow(ScreenOf(device), arguments.zoom, "Vorel Find", -1, nullptr, error);
  if (!backend) {
    if (error.starts_with("no display")) return SearchInstead(device.root, error, invokedAs);
    return Fail(error);
  }
  // In the window a started device program opens its file on the host.
  host::SetHostLaunches(true);
  Session session(std::move(device), *backend);
  return session.Run(OptionsWarning::InMessageBox);
}

int RunOnScreen(const CommandLine& arguments, const std::string& invokedAs) {
  std::string error;
  const auto path = arguments.device ? std::optional<std::filesystem::path>(*arguments.device)
                                     : host::DefaultDevicePath(Edition::programName, error);
  if (!path) return Fail(error);
  auto device = host::OpenDevice(*path, error);
  if (!device) return Fail(error);
  if (arguments.mode == RunMode::Script) return RunScript(std::move(*device), arguments);
  if (arguments.mode == RunMode::Screenshot) return TakeScreenshot(std::move(*device), arguments);
  return RunWindow(std::move(*device), arguments, invokedAs);
}

int Main(int argc, char** argv) {
  // The device's program file (and so option.dat) of this edition.
  host::SetRunningProgram(Edition::programName);
  std::string error;
  const auto arguments = ReadCommandLine(argc, argv, error);
  if (!arguments) return Fail(error);
  switch (arguments->mode) {
    case RunMode::Help:
      return PrintHelp(*arguments);
    case RunMode::Version:
      std::printf("%s %s\n", ProgramName().c_str(), FINDER_VERSION);
      return 0;
    case RunMode::Search:
      return RunCommandLineSearch(*arguments);
    case RunMode::ShowOptions:
      return ShowStoredOptions(*arguments);
    case RunMode::Window:
    case RunMode::Script:
    case RunMode::Screenshot:
      break;
  }
  return RunOnScreen(*arguments, argc > 0 ? argv[0] : ProgramName());
}

}  // namespace

// The host's libraries report some failures by exceptions; none may end the
// program by an abort: it says what failed in one line instead.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& failure) {
    return Fail(std::string("cannot go on: ") + failure.what());
  }
}
