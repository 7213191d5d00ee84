#pragma once
// The directory of the running program file, without a trailing "\".
// option.dat and the user manual are found there.

#include "base/text.h"

using ProgramDirText = FixedText<255>;

// Everything of the program file's path before its last "\" (a path without
// one is kept whole).
ProgramDirText FindProgramDir();
