#pragma once
// ProgramDir: the directory of the running program file, without a trailing
// "\". Set once at start-up; option.dat and the user manual are found there.

#include "base/text.h"

extern FixedText<255> ProgramDir;

// Sets ProgramDir from the program file's path: everything before its last
// "" (a path without one is kept whole).
void FindProgramDir();
