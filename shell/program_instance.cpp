/*
 * Holds the module handle, which ProcessEntry stores before it opens the main dialog.
 */
#include "shell/program_instance.h"

platform::ModuleHandle programInstance;
