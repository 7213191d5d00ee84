/*
 * Runs a script as the user's input and writes events out as lines of JSON. RunNextInput takes
 * lines from NextLine until RunScriptLine accepts one as input, and NextLine also serves desktop
 * requests from other processes while it waits for more script.
 */
#include "host/ui/headless/headless_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "base/text.h"
#include "host/ui/headless/script.h"
#include "host/ui/state_dump.h"
#include "host/ui/window_system.h"
#include "platform/ui/window.h"

namespace host::ui {

std::optional<std::string> HeadlessBackend::NextLine(WindowSystem& system) {
  while (true) {
    auto taken = lines_.Next();
    switch (taken.kind) {
      case script::ScriptLines::Kind::Line:
        return std::move(taken.text);
      case script::ScriptLines::Kind::End:
        return std::nullopt;
      case script::ScriptLines::Kind::TooLong:
        ReportLineError(system, lines_.LineNumber(), "line too long");
        continue;
      case script::ScriptLines::Kind::NeedMore:
        break;
    }
    // Built anew each round, because this process can become the desktop's holder later; until
    // then the descriptor is -1 and only the script is watched.
    pollfd watch[2] = {{scriptFd_, POLLIN, 0}, {system.Desktop().RequestFd(), POLLIN, 0}};
    const nfds_t count = watch[1].fd >= 0 ? 2 : 1;
    if (::poll(watch, count, -1) < 0) {
      if (errno != EINTR) lines_.MarkEnded();
      continue;
    }
    if (count == 2 && (watch[1].revents & POLLIN) != 0) system.ServiceDesktop();
    // Hang-ups and errors also lead to a read; if they were skipped, poll would return at once
    // again and again.
    if ((watch[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    lines_.ReadFrom(scriptFd_);
  }
}

bool HeadlessBackend::RunNextInput(WindowSystem& system) {
  while (auto line = NextLine(system)) {
    if (RunScriptLine(system, *line, lines_.LineNumber())) return true;
  }
  return false;
}

// Nobody is there to press a button, so the box is reported and answered with OK at once.
int HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
  Report(MessageBoxEvent(request));
  return platform::kIdOk;
}

void HeadlessBackend::Report(const nlohmann::ordered_json& event) {
  // Invalid UTF-8 is replaced, since the default handler would throw, and the indent of -1 keeps
  // the event on one line.
  const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace host::ui
