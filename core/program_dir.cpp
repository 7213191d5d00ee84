/*
 * Cuts the program file's path at its last backslash, scanning from the end: \A\B.exe gives \A.
 */
#include "core/program_dir.h"

#include "platform/module.h"

ProgramDirText FindProgramDir() {
  char16_t path[255] = {};
  const std::size_t length = platform::GetModuleFileName(path, 255);
  for (std::size_t i = length; i > 0; --i) {
    if (path[i - 1] == u'\\') {
      path[i - 1] = 0;
      break;
    }
  }
  ProgramDirText dir;
  dir.Assign(path);
  return dir;
}
