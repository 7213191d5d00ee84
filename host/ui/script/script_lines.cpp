/*
 * Buffers script bytes and cuts them into lines. The caller loops on Next, and on NeedMore
 * supplies bytes with ReadFrom or Append before asking again.
 */
#include "host/ui/script/script_lines.h"

#include <unistd.h>

#include <cerrno>

namespace host::ui::script {

void ScriptLines::ReadFrom(int fd) {
  char buffer[4096];
  ssize_t got;
  do {
    got = ::read(fd, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  // A read of 0 bytes is the end of the input; an interrupted read was already retried above.
  if (got <= 0)
    MarkEnded();
  else
    Append(std::string_view(buffer, static_cast<std::size_t>(got)));
}

ScriptLines::Taken ScriptLines::Next() {
  while (true) {
    if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      ++lineNumber_;
      // This newline closes an overlong line whose earlier bytes were dropped, so only the refusal
      // is reported.
      if (skipping_) {
        skipping_ = false;
        return {Kind::TooLong, {}};
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return {Kind::Line, std::move(line)};
    }
    if (pending_.size() > kMaxScriptLine) {
      skipping_ = true;
      pending_.clear();
    }
    if (!ended_) return {Kind::NeedMore, {}};
    if (pending_.empty() && !skipping_) return {Kind::End, {}};
    // The next pass takes this as an ordinary line end, or as the end of a skipped line; after
    // that the buffer is empty and End follows.
    pending_.push_back('\n');  // a last line without its line break
  }
}

}  // namespace host::ui::script
