/*
 * Starts a program and turns a failed start into an error box; the box's text is built in one
 * place, which callers that open files themselves share through ReportCannotOpen.
 */
#include "dialogs/start_program.h"

#include <cstdio>

#include "base/text.h"
#include "platform/programs.h"

namespace {

// "Can't open the file!\nError %d!" into a text of 100 units.
void FormatStartError(uint32_t error, FixedText<100>& text) {
  // Eleven characters at most, plus the terminator. The cast shows codes above 0x7FFFFFFF as
  // negative: 0x80004005 prints as -2147467259.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(error));
  text.Assign(u"Can't open the file!\nError ");
  text.Append(AsciiToUtf16(digits));
  text.Append(u"!");
}

}  // namespace

bool StartDeviceProgram(platform::WindowHandle owner, const char16_t* program, const char16_t* filePath) {
  platform::ProcessInformation information;
  if (platform::CreateProcess(program, filePath, platform::kCreateNewConsole, &information)) return true;
  ReportCannotOpen(owner, platform::GetLastError());
  return false;
}

void ReportCannotOpen(platform::WindowHandle owner, uint32_t error) {
  FixedText<100> message;
  FormatStartError(error, message);
  platform::MessageBox(owner, message.CStr(), u"Error", platform::kMbIconError);
}
