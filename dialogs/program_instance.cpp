/*
 * Provides the storage for the one module handle the dialogs share.
 */
#include "dialogs/program_instance.h"

platform::ModuleHandle programInstance;
