#pragma once
// The device's programs and windows that the program hands results to:
// starting a program with a command line (CreateProcessW), the error code of
// the last failed call (GetLastError) and the messaging library's display of
// a message (MailDisplayMessage).
//
// The file explorer, the browser and the call-log window are named by the
// program; what they do with what they are given belongs to the device.

#include <cstdint>

#include "platform/pim.h"

namespace platform {

// Creation flags of CreateProcess.
inline constexpr uint32_t kCreateNewConsole = 0x00000010;

// Error codes of GetLastError.
inline constexpr uint32_t kErrorFileNotFound = 2;

// What CreateProcess tells about the started program. Handles are not kept
// by the host, so there is nothing to close.
struct ProcessInformation {
  uint32_t processId = 0;
  uint32_t threadId = 0;
};

// Starts the program file `application` (a device path) with `commandLine`,
// which the program receives as it stands (nothing is quoted or split). The
// program is not waited for. False when it cannot be started; GetLastError
// then tells why (kErrorFileNotFound for a program the device lacks).
// The security attributes, handle inheritance, environment, current
// directory and start-up information of the device call are always absent
// here and are left out.
bool CreateProcess(const char16_t* application, const char16_t* commandLine, uint32_t creationFlags,
                   ProcessInformation* information);

// The error code of the last platform call that failed on this thread.
uint32_t GetLastError();

// Shows the message of `entryId` (its byte count and bytes, as a message
// store returned them) in the device's own message display.
HResult MailDisplayMessage(const uint8_t* entryId, uint32_t byteCount);

}  // namespace platform
