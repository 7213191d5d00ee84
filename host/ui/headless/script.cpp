#include "host/ui/headless/script.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/ui/state_dump.h"
#include "host/ui/user_input.h"
#include "platform/ui/controls.h"

namespace host::ui {

namespace {

constexpr std::string_view kBlanks = " \t";

// Reads a line word by word.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}

  std::optional<std::string_view> Word() {
    const auto start = line_.find_first_not_of(kBlanks, at_);
    if (start == std::string_view::npos) {
      at_ = line_.size();
      return std::nullopt;
    }
    at_ = std::min(line_.find_first_of(kBlanks, start), line_.size());
    return line_.substr(start, at_ - start);
  }

  // What follows the last word and the one blank after it, as it is.
  std::string_view Rest() const { return at_ < line_.size() ? line_.substr(at_ + 1) : std::string_view(); }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<ScreenSize> Layout(std::string_view word) {
  if (word == "portrait") return ScreenSize{240, 320};
  if (word == "landscape") return ScreenSize{320, 240};
  if (word == "square") return ScreenSize{240, 240};
  return std::nullopt;
}

std::optional<uint16_t> Key(std::string_view word) {
  if (word == "RETURN") return platform::kVkReturn;
  if (word == "UP") return platform::kVkUp;
  if (word == "DOWN") return platform::kVkDown;
  return std::nullopt;
}

// The number of words each command takes after its name (the text of type
// and append is the rest of the line).
struct CommandShape {
  std::string_view name;
  std::size_t arguments;
  bool text;
};

constexpr CommandShape kCommands[] = {
    {"type", 1, true},  {"append", 1, true},  {"click", 1, false},   {"check", 2, false},
    {"select", 2, false}, {"tap", 2, false},  {"mark", 2, false},    {"key", 2, false},
    {"date", 2, false}, {"command", 1, false}, {"rotate", 1, false}, {"dump", 0, false},
    {"screenshot", 1, false}, {"close", 0, false},
};

InputError Perform(WindowSystem& system, const std::vector<std::string_view>& words, std::string_view text) {
  const std::string_view name = words[0];
  const auto first = words.size() > 1 ? Number(words[1]) : std::nullopt;
  const auto second = words.size() > 2 ? Number(words[2]) : std::nullopt;
  auto needNumber = [&](const std::optional<int>& value, std::size_t index) -> InputError {
    if (value) return std::nullopt;
    return "not a number: " + std::string(words[index]);
  };
  if (name == "type" || name == "append") {
    if (auto error = needNumber(first, 1)) return error;
    const auto units = Utf8ToUtf16(text);
    if (!units) return "the text is not UTF-8";
    return name == "type" ? TypeText(system, *first, *units) : AppendText(system, *first, *units);
  }
  if (name == "click") {
    if (auto error = needNumber(first, 1)) return error;
    return Click(system, *first);
  }
  if (name == "check" || name == "select" || name == "tap" || name == "mark") {
    if (auto error = needNumber(first, 1)) return error;
    if (auto error = needNumber(second, 2)) return error;
    if (name == "check") {
      if (*second != 0 && *second != 1) return "check takes 0 or 1";
      return SetCheck(system, *first, *second == 1);
    }
    if (name == "select") return SelectEntry(system, *first, *second);
    if (name == "tap") return TapRow(system, *first, *second);
    return MarkRow(system, *first, *second);
  }
  if (name == "key") {
    if (auto error = needNumber(first, 1)) return error;
    const auto key = Key(words[2]);
    if (!key) return "unknown key " + std::string(words[2]) + " (RETURN, UP or DOWN)";
    return PressKey(system, *first, *key);
  }
  if (name == "date") {
    if (auto error = needNumber(first, 1)) return error;
    const std::string_view day = words[2];
    const auto year = day.size() == 10 && day[4] == '-' && day[7] == '-' ? Number(day.substr(0, 4)) : std::nullopt;
    const auto month = year ? Number(day.substr(5, 2)) : std::nullopt;
    const auto date = month ? Number(day.substr(8, 2)) : std::nullopt;
    if (!date) return "not a day (YYYY-MM-DD): " + std::string(day);
    return SetDate(system, *first, *year, *month, *date);
  }
  if (name == "command") {
    if (auto error = needNumber(first, 1)) return error;
    return SendCommand(system, *first);
  }
  if (name == "rotate") {
    const auto screen = Layout(words[1]);
    if (!screen) return "unknown layout " + std::string(words[1]) + " (portrait, landscape or square)";
    system.Rotate(*screen);
    return std::nullopt;
  }
  if (name == "dump") {
    Dialog* dialog = system.ActiveDialog();
    if (!dialog) return "no dialog is open";
    system.GetBackend().Report(DumpDialog(system, *dialog));
    return std::nullopt;
  }
  if (name == "screenshot") return system.GetBackend().WriteScreenshot(system, std::string(words[1]));
  return CloseDialog(system);
}

}  // namespace

bool RunScriptLine(WindowSystem& system, std::string_view line, int lineNumber) {
  Cursor cursor(line);
  const auto name = cursor.Word();
  if (!name || name->front() == '#') return false;
  const CommandShape* shape = nullptr;
  for (const auto& command : kCommands) {
    if (command.name == *name) shape = &command;
  }
  InputError error;
  if (!shape) {
    error = "unknown command " + std::string(*name);
  } else {
    std::vector<std::string_view> words{*name};
    for (std::size_t i = 0; i < shape->arguments; ++i) {
      if (auto word = cursor.Word()) words.push_back(*word);
    }
    const std::string_view text = shape->text ? cursor.Rest() : std::string_view();
    // After the arguments of a command without text only a comment may follow.
    const auto extra = shape->text ? std::nullopt : cursor.Word();
    if (words.size() < shape->arguments + 1) {
      error = std::string(*name) + " takes " + std::to_string(shape->arguments) + " argument(s)";
    } else if (extra && extra->front() != '#') {
      error = "unexpected text after the arguments: " + std::string(*extra);
    } else {
      error = Perform(system, words, text);
    }
  }
  if (error) system.Report("error", Json{{"line", lineNumber}, {"message", *error}});
  return true;
}

}  // namespace host::ui
