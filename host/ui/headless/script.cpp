#include "host/ui/headless/script.h"

#include <variant>

#include "base/text.h"
#include "host/ui/script/reader.h"
#include "host/ui/state_dump.h"
#include "platform/ui/controls.h"

namespace host::ui {

namespace {

uint16_t VirtualKey(script::Key key) {
  switch (key) {
    case script::Key::Up:
      return platform::kVkUp;
    case script::Key::Down:
      return platform::kVkDown;
    case script::Key::Return:
      break;
  }
  return platform::kVkReturn;
}

// The reader has checked that the texts are UTF-8.
std::u16string Units(const std::string& utf8) { return Utf8ToUtf16(utf8).value_or(std::u16string()); }

InputError Perform(WindowSystem& system, const script::Type& type) {
  return TypeText(system, type.id, Units(type.text));
}
InputError Perform(WindowSystem& system, const script::Append& append) {
  return AppendText(system, append.id, Units(append.text));
}
InputError Perform(WindowSystem& system, const script::Click& click) { return Click(system, click.id); }
InputError Perform(WindowSystem& system, const script::Check& check) {
  return SetCheck(system, check.id, check.checked);
}
InputError Perform(WindowSystem& system, const script::SelectAt& select) {
  return SelectEntry(system, select.id, select.position);
}
InputError Perform(WindowSystem& system, const script::SelectNamed& select) {
  return SelectEntryNamed(system, select.id, Units(select.text));
}
InputError Perform(WindowSystem& system, const script::Tap& tap) { return TapRow(system, tap.id, tap.row); }
InputError Perform(WindowSystem& system, const script::Mark& mark) { return MarkRow(system, mark.id, mark.row); }
InputError Perform(WindowSystem& system, const script::Press& press) {
  return PressKey(system, press.id, VirtualKey(press.key));
}
InputError Perform(WindowSystem& system, const script::PickDate& date) {
  return SetDate(system, date.id, date.year, date.month, date.day);
}
InputError Perform(WindowSystem& system, const script::SendCommand& command) {
  return SendCommand(system, command.command);
}
InputError Perform(WindowSystem& system, const script::Rotate& rotate) {
  system.Rotate(LayoutScreen(rotate.layout));
  return std::nullopt;
}
InputError Perform(WindowSystem& system, const script::Dump&) {
  Dialog* dialog = system.ActiveDialog();
  if (!dialog) return "no dialog is open";
  system.GetBackend().Report(DumpDialog(system, *dialog));
  return std::nullopt;
}
InputError Perform(WindowSystem& system, const script::Screenshot& screenshot) {
  return system.GetBackend().WriteScreenshot(system, screenshot.file);
}
InputError Perform(WindowSystem& system, const script::Close&) { return CloseDialog(system); }

}  // namespace

ScreenSize LayoutScreen(script::Layout layout) {
  switch (layout) {
    case script::Layout::Landscape:
      return {320, 240};
    case script::Layout::Square:
      return {240, 240};
    case script::Layout::Portrait:
      break;
  }
  return {240, 320};
}

InputError PerformCommand(WindowSystem& system, const script::Command& command) {
  // Overload resolution chooses Perform by the type the variant holds, so a new command type
  // without a matching overload does not compile.
  return std::visit([&](const auto& each) { return Perform(system, each); }, command);
}

void ReportLineError(WindowSystem& system, int lineNumber, const InputError& error) {
  // An empty error prints nothing, so callers can pass on an outcome without testing it.
  if (error) system.Report("error", Json{{"line", lineNumber}, {"message", *error}});
}

bool RunScriptLine(WindowSystem& system, std::string_view line, int lineNumber) {
  const script::LineRead read = script::ReadLine(line);
  if (std::holds_alternative<script::NoCommand>(read)) return false;
  if (const auto* error = std::get_if<script::LineError>(&read)) {
    ReportLineError(system, lineNumber, error->message);
  } else {
    // With NoCommand and LineError ruled out, the variant holds a Command; std::get would throw
    // otherwise.
    ReportLineError(system, lineNumber, PerformCommand(system, std::get<script::Command>(read)));
  }
  return true;
}

}  // namespace host::ui
