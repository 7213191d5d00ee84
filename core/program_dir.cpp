#include "core/program_dir.h"

FixedText<255> ProgramDir;
